#include "orbel/framework/run.hpp"

#include <cstdio>
#include <utility>

#include "orbel/app/application.hpp"
#include "orbel/framework/install.hpp"
#include "orbel/platform/rt/quit.hpp"
#include "platform/display/display.hpp"
#include "platform/rt/callstack.hpp"

namespace orb {

namespace {

// Closing it gives the host back (shutdown restores the terminal).
void closeDisplay() { display::setDisplay(nullptr); }

// What a quit left behind; a second quit on the way changes nothing.
void uninstallLeftovers() {
  try {
    if (const auto app = APP()) app->UnInstall();
  } catch (const rt::QuitRequest&) {
  }
}

}  // namespace

int run(std::function<int()> application, RunOptions options) {
  // Error reports go from the application's code straight to main.
  static const bool hidden = (rt::hideFromCallStack("orb::run"), true);
  (void)hidden;
  display::OpenedDisplay opened;
  if (options.makeDisplay) {
    opened.display = options.makeDisplay();
    if (!opened.display) opened.error = "the program's display could not be opened";
  } else {
    opened = display::openDisplay(options.display);
  }
  if (!opened.display) {
    std::fprintf(stderr, "orb: %s\n", opened.error.c_str());
    std::fflush(stderr);
    return 2;
  }
  display::setDisplay(std::move(opened.display));
  int exitCode = 0;
  try {
    installFramework();
    try {
      exitCode = application ? application() : 0;
    } catch (const rt::QuitRequest& quit) {
      exitCode = quit.exitCode();
      uninstallLeftovers();
    }
  } catch (...) {
    closeDisplay();  // not swallowed: the host only comes back first
    throw;
  }
  closeDisplay();
  return exitCode;
}

}  // namespace orb
