// The one way library code ends the program: quitProgram gives the host
// back (terminal modes and screen) through the hooks the display layer
// registers, then throws QuitRequest, which unwinds to the program's entry
// point (orb::run), where it becomes the exit code. Destructors run on the
// way, and a test can catch the request instead of losing its process.
#pragma once

#include <functional>

namespace orb::rt {

// Not a std::exception on purpose: an application's catch of std::exception
// must not stop the program from ending.
class QuitRequest {
 public:
  explicit QuitRequest(int exitCode) : exitCode_(exitCode) {}
  int exitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

// A hook gives back what the program took from the host; it must be safe to
// run more than once. Hooks run newest first.
void addHostRestoreHook(std::function<void()> hook);
// Runs every hook now: a report printed after it is readable on the host's
// own screen.
void restoreHost();

// Restores the host, then throws QuitRequest(exitCode).
[[noreturn]] void quitProgram(int exitCode);

}  // namespace orb::rt
