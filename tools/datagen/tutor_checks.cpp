#include "tutor_checks.hpp"

#include <algorithm>
#include <array>
#include <set>

#include "input_error.hpp"
#include "orbel/platform/rt/strings.hpp"

namespace orb::datagen {

namespace {

enum LessonField { kText, kPrg, kExe, kTitulo, kTitle, kCFunction };
constexpr std::array<const char*, 6> kLessonFields = {"TEXT", "PRG", "EXE", "TITULO", "TITLE", "CFUNCTION"};
constexpr std::array<const char*, 11> kDemonstrations = {"FIRSTWND", "MULTIWND",  "CONTROLS",   "MENU",
                                                         "CLIENT",   "WNDFILTER", "CTRLFILTER", "SERVERMSG",
                                                         "WNDMSG",   "MULTITASK", "CUSTOM"};
constexpr std::array<const char*, 2> kHelpFiles = {"AYUDA.DOC", "HELP.DOC"};

void checkStructure(const TextTable& t, const std::vector<std::string>& names, const std::string& types) {
  bool same = t.fields.size() == names.size();
  for (size_t i = 0; same && i < names.size(); ++i)
    same = (names[i].empty() || t.fields[i].name == names[i]) && t.fields[i].type == types[i];
  if (same) return;
  std::string wanted;
  for (size_t i = 0; i < types.size(); ++i)
    wanted += (i ? ", " : "") + (names[i].empty() ? std::string("a field") : names[i]) + " " + types[i];
  throw InputError(t.source, 0, "the tutor needs the fields " + wanted);
}

const std::string& text(const std::vector<rt::Value>& record, int field) {
  return record[static_cast<size_t>(field)].asString();
}

class LessonChecker {
 public:
  LessonChecker(const TextTable& t, const std::map<std::string, LessonFile>& files) : t_(t), files_(files) {}

  void run() {
    checkStructure(t_, {kLessonFields.begin(), kLessonFields.end()}, "CCCCCC");
    if (t_.records.size() < 2) throw InputError(t_.source, 0, "the help record and at least one page are needed");
    checkHelpRecord();
    for (size_t i = 1; i < t_.records.size(); ++i) checkPage(i);
    checkEveryFileUsed();
  }

 private:
  [[noreturn]] void fail(size_t record, const std::string& message) const {
    throw InputError(t_.source, t_.lines[record], "record " + std::to_string(record + 1) + ": " + message);
  }

  void checkTitles(size_t i) const {
    if (text(t_.records[i], kTitulo).empty() || text(t_.records[i], kTitle).empty()) fail(i, "a title is missing");
  }

  void checkHelpRecord() const {
    const auto& r = t_.records[0];
    if (!text(r, kText).empty() || !text(r, kPrg).empty() || !text(r, kCFunction).empty())
      fail(0, "the help record names no text, listing or demonstration");
    checkTitles(0);
  }

  // The reader joins TEXT and PRG to the path untrimmed: a name must fill its field.
  void checkFile(size_t i, int field, const std::string& extension) {
    const std::string& name = text(t_.records[i], field);
    const int width = t_.fields[static_cast<size_t>(field)].width;
    if (static_cast<int>(name.size()) != width)
      fail(i, t_.fields[static_cast<size_t>(field)].name + " \"" + name + "\" must fill its " + std::to_string(width) +
                  " characters");
    const std::string file = name + "." + extension;
    if (extension == "PRG" && !files_.contains(file))
      fail(i, "no listing " + name + " was produced: mark its source in the tutor between \"// ---- listing " + name +
                  " begin\" and \"// ---- listing " + name + " end\"");
    if (!files_.contains(file)) fail(i, "LESSONS.SRC has no " + file);
    used_.insert(file);
  }

  void checkMarkers(size_t i) const {
    const std::string& exe = text(t_.records[i], kExe);
    if (exe.find_first_not_of("-+ ") != std::string::npos) fail(i, "EXE holds only the page markers - and +");
    const bool first = exe.find('-') != std::string::npos;
    const bool previousLast = i == 1 || text(t_.records[i - 1], kExe).find('+') != std::string::npos;
    if (first != previousLast)
      fail(i, first ? "a lesson's first page (-) must follow a last page (+)"
                    : "the page after a lesson's last page (+) must be marked first (-)");
    if (i + 1 == t_.records.size() && exe.find('+') == std::string::npos) fail(i, "the last page must be marked +");
  }

  void checkDemonstration(size_t i) {
    const std::string& demo = text(t_.records[i], kCFunction);
    const bool hasPrg = !text(t_.records[i], kPrg).empty();
    if (hasPrg) checkFile(i, kPrg, "PRG");
    if (demo.empty()) return;
    const std::string wanted = rt::upper(demo);
    if (std::none_of(kDemonstrations.begin(), kDemonstrations.end(), [&](const char* d) { return wanted == d; }))
      fail(i, "no demonstration is called " + demo);
    if (!hasPrg) fail(i, "a page with a demonstration needs its listing in PRG");
  }

  void checkPage(size_t i) {
    checkFile(i, kText, "ESP");
    checkFile(i, kText, "ENG");
    checkDemonstration(i);
    checkMarkers(i);
    checkTitles(i);
  }

  void checkEveryFileUsed() {
    for (const char* help : kHelpFiles)
      if (!files_.contains(help)) throw InputError(t_.source, 0, std::string("LESSONS.SRC has no ") + help);
    used_.insert(kHelpFiles.begin(), kHelpFiles.end());
    for (const auto& [name, file] : files_)
      if (!used_.contains(name))
        throw InputError(file.source, 0,
                         name.ends_with(".PRG")
                             ? "no page of " + t_.name + " shows listing " + name.substr(0, name.size() - 4)
                             : "no page of " + t_.name + " uses this file");
  }

  const TextTable& t_;
  const std::map<std::string, LessonFile>& files_;
  std::set<std::string> used_;
};

}  // namespace

void checkLessonsTable(const TextTable& lessons, const std::map<std::string, LessonFile>& files) {
  LessonChecker(lessons, files).run();
}

void checkClientsTable(const TextTable& clients) {
  checkStructure(clients, {"", "", "", "", "", ""}, "CCCCNL");
  if (clients.records.empty()) throw InputError(clients.source, 0, "the table-manager lesson needs some clients");
  for (size_t i = 0; i < clients.records.size(); ++i) {
    const double priority = clients.records[i][4].asNumber();
    if (priority != 0 && priority != 1 && priority != 2 && priority != 3)
      throw InputError(clients.source, clients.lines[i], "the priority is 0 (none), 1, 2 or 3");
  }
}

}  // namespace orb::datagen
