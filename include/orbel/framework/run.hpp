// The one entry point of a program on the framework:
//
//   int main() { return orb::run(myApplication); }
//
// The framework is single-threaded: the application, its windows, blocks
// and loops all run on the thread that called run. Other threads reach the
// loop only through orb::postToLoop and orb::postMessageFromThread
// (orbel/app/loop_post.hpp).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace orb {

namespace display {
class Display;
}  // namespace display

struct RunOptions {
  // terminal, sdl or headless; empty: ORB_DISPLAY, and terminal when unset.
  std::string display;
  // When set, makes the display instead (a display of the application's
  // own, or a test's); nullptr counts as one that cannot be opened.
  std::function<std::unique_ptr<display::Display>()> makeDisplay;
};

// Opens the display and makes it current (replacing any current one),
// installs the framework's parts (installFramework), runs the application
// and returns what it returns, or the exit code of a quit
// (rt::quitProgram: the error handler's Quit, a fatal terminal failure).
// A display that cannot be opened gives a message on stderr and 2, and the
// application does not run. Whichever way the application ends, the
// display is closed and the host given back before run returns (or before
// any other exception leaves it); after a quit, an application object still
// installed is uninstalled, so that the process can start another.
int run(std::function<int()> application, RunOptions options = {});

}  // namespace orb
