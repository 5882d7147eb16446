#include "listings.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "input_error.hpp"
#include "platform/files/dos_name.hpp"
#include "text_convert.hpp"

namespace orb::datagen {

namespace {

constexpr std::string_view kMarker = "// ---- listing ";

struct Marker {
  std::string name;
  bool begin = false;
};

// The marker a line holds, if any: "// ---- listing NAME begin|end".
std::optional<Marker> markerOf(std::string_view line, const std::filesystem::path& file, int number) {
  const size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos || line.substr(start, kMarker.size()) != kMarker) return {};
  const std::string_view rest = line.substr(start + kMarker.size());
  const size_t blank = rest.find(' ');
  const std::string_view word = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
  if (word != "begin" && word != "end") throw InputError(file, number, "a listing marker ends in begin or end");
  Marker m{std::string(rest.substr(0, blank)), word == "begin"};
  if (!files::isShortName(m.name) || m.name.find('.') != std::string::npos || files::upperName(m.name) != m.name)
    throw InputError(file, number, "a listing is named like its page's PRG: up to 8 capitals, no extension");
  return m;
}

struct Open {
  std::string name;
  int firstLine = 0;
  std::string text;
};

void readSource(const std::filesystem::path& file, std::map<std::string, LessonFile>& out) {
  const std::string source = readFile(file);
  std::optional<Open> open;
  int number = 0;
  for (size_t at = 0; at < source.size();) {
    size_t end = source.find('\n', at);
    if (end == std::string::npos) end = source.size();
    const std::string_view line = std::string_view(source).substr(at, end - at);
    ++number;
    at = end + 1;
    const std::optional<Marker> m = markerOf(line, file, number);
    if (!m) {
      if (open) open->text += std::string(line) + "\n";
      continue;
    }
    if (m->begin) {
      if (open) throw InputError(file, number, "listing " + open->name + " is still open");
      if (out.contains(m->name + ".PRG")) throw InputError(file, number, "listing " + m->name + " is marked twice");
      open = Open{m->name, number + 1, ""};
    } else {
      if (!open || open->name != m->name)
        throw InputError(file, number, "the end of listing " + m->name + " has no begin");
      if (open->text.empty()) throw InputError(file, number, "listing " + m->name + " is empty");
      out[m->name + ".PRG"] = {file, convertLines(file, open->text, maxLineLength("PRG"), open->firstLine)};
      open.reset();
    }
  }
  if (open) throw InputError(file, number, "listing " + open->name + " has no end");
}

}  // namespace

std::map<std::string, LessonFile> readListings(const std::filesystem::path& folder) {
  if (!std::filesystem::is_directory(folder)) throw InputError(folder, 0, "the folder is missing");
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp")) sources.push_back(entry.path());
  }
  std::sort(sources.begin(), sources.end());
  std::map<std::string, LessonFile> out;
  for (const auto& file : sources) readSource(file, out);
  return out;
}

}  // namespace orb::datagen
