// Environment variables as the program sees them: the host's, with
// overrides set from inside the program (tests set their own).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orb::rt {

// "" when the variable is not set.
std::string getenv(std::string_view name);
// Overrides the host's value for this program; the host environment stays as it is.
void setenv(std::string_view name, std::string_view value);
// Hides the variable, whether the host has it or not.
void unsetenv(std::string_view name);

// Sets (or, with nullopt, hides) a variable for its lifetime, then puts back
// what was there.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::optional<std::string>> previous_;  // outer empty: there was no override
};

}  // namespace orb::rt
