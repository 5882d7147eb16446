#include "orbel/platform/rt/quit.hpp"

#include <utility>
#include <vector>

namespace orb::rt {

namespace {

std::vector<std::function<void()>>& hooks() {
  static std::vector<std::function<void()>> h;
  return h;
}

}  // namespace

void addHostRestoreHook(std::function<void()> hook) {
  if (hook) hooks().push_back(std::move(hook));
}

void restoreHost() {
  // A copy: a hook may register another.
  const std::vector<std::function<void()>> all = hooks();
  for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)();
}

void quitProgram(int exitCode) {
  restoreHost();
  throw QuitRequest(exitCode);
}

}  // namespace orb::rt
