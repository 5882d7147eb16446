#include "platform/db/table_names.hpp"

#include <algorithm>

#include "platform/files/dos_name.hpp"

namespace orb::db {

namespace {

constexpr size_t kMaxAlias = 10;

// Where the last part of a DOS path starts.
size_t lastPartStart(std::string_view name) {
  const size_t sep = name.find_last_of("\\/:");
  return sep == std::string_view::npos ? 0 : sep + 1;
}

// The position of the extension's dot in the last part, npos without one.
size_t extensionDot(std::string_view name) {
  const size_t start = lastPartStart(name);
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot < start ? std::string_view::npos : dot;
}

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string withDefaultExtension(std::string_view name, std::string_view ext) {
  std::string out(name);
  if (extensionDot(name) == std::string_view::npos) out += ext;
  return out;
}

std::string withExtension(std::string_view name, std::string_view ext) {
  const size_t dot = extensionDot(name);
  return std::string(name.substr(0, dot)) + std::string(ext);
}

std::string baseAlias(std::string_view name) {
  const std::string_view part = name.substr(lastPartStart(name));
  return files::upperName(part.substr(0, std::min(part.size(), part.rfind('.'))));
}

bool validAlias(std::string_view alias) {
  if (alias.empty() || alias.size() > kMaxAlias || !letter(alias[0])) return false;
  return std::all_of(alias.begin(), alias.end(), [](char c) { return letter(c) || digit(c); });
}

}  // namespace orb::db
