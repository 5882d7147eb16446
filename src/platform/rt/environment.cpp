#include "platform/rt/environment.hpp"

#include <cstdlib>
#include <map>
#include <stdexcept>

namespace orb::rt {

namespace {

// nullopt: hidden. No entry: the host's value.
using Overrides = std::map<std::string, std::optional<std::string>, std::less<>>;

Overrides& overrides() {
  static Overrides o;
  return o;
}

void checkName(std::string_view name) {
  if (name.empty() || name.find('=') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    throw std::invalid_argument("invalid environment variable name: \"" + std::string(name) + "\"");
}

}  // namespace

std::string getenv(std::string_view name) {
  if (auto it = overrides().find(name); it != overrides().end()) return it->second.value_or("");
  if (name.empty() || name.find('\0') != std::string_view::npos) return "";
  const char* host = std::getenv(std::string(name).c_str());
  return host ? host : "";
}

void setenv(std::string_view name, std::string_view value) {
  checkName(name);
  overrides().insert_or_assign(std::string(name), std::string(value));
}

void unsetenv(std::string_view name) {
  checkName(name);
  overrides().insert_or_assign(std::string(name), std::nullopt);
}

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  checkName(name_);
  if (auto it = overrides().find(name_); it != overrides().end()) previous_ = it->second;
  overrides().insert_or_assign(name_, std::move(value));
}

ScopedEnv::~ScopedEnv() {
  if (previous_) overrides().insert_or_assign(name_, *previous_);
  else overrides().erase(name_);
}

}  // namespace orb::rt
