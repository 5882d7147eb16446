#include "platform/files/dos_name.hpp"

#include <algorithm>
#include <iterator>

namespace orb::files {

namespace {

char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

struct Fields {
  std::string_view base, ext;
};

// Name and extension; "." and ".." are names without an extension.
Fields split(std::string_view name) {
  if (name == "." || name == "..") return {name, {}};
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool matchField(std::string_view field, std::string_view pattern) {
  size_t at = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (at < field.size()) ++at;
      continue;
    }
    if (at >= field.size() || upperChar(field[at]) != upperChar(p)) return false;
    ++at;
  }
  return at == field.size();
}

}  // namespace

std::string upperName(std::string_view name) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(), upperChar);
  return out;
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperChar(x) == upperChar(y); });
}

bool hasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool isDeviceName(std::string_view name) {
  std::string base = upperName(name.substr(0, name.find('.')));
  base.erase(base.find_last_not_of(' ') + 1);  // DOS pads names with blanks
  static constexpr std::string_view kDevices[] = {"NUL", "CON", "PRN", "AUX", "CLOCK$"};
  if (std::find(std::begin(kDevices), std::end(kDevices), base) != std::end(kDevices)) return true;
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
}

bool isShortName(std::string_view name) {
  if (name.find(' ') != std::string_view::npos) return false;
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return !name.empty() && name.size() <= 8;
  const std::string_view ext = name.substr(dot + 1);
  return dot >= 1 && dot <= 8 && !ext.empty() && ext.size() <= 3 && ext.find('.') == std::string_view::npos;
}

bool matchesMask(std::string_view name, std::string_view mask) {
  const Fields n = split(name), m = split(mask);
  return matchField(n.base, m.base) && matchField(n.ext, m.ext);
}

}  // namespace orb::files
