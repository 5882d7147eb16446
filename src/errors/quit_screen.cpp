#include "errors/quit_screen.hpp"

#include <cstdio>

#include "engine/registry.hpp"
#include "orbel/input/mouse.hpp"
#include "orbel/platform/rt/codepage.hpp"
#include "orbel/platform/rt/quit.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "platform/display/display.hpp"

namespace orb {

namespace {

void plainScreen() {
  MUNINSTALL();
  VONOFF(false);
  screen::setMode(25, 80);
  screen::setBlink(true);
  screen::setColour("W/N");
  screen::setCursor(1);
}

// On the screen, and on stderr too: a terminal leaves its alternate screen,
// and the report with it, when the program ends.
}  // namespace

void quitWithReport(std::string_view message, const std::vector<std::string>& callerLines) {
  plainScreen();
  screen::qOut(message);
  for (const std::string& line : callerLines) screen::qOut(line);
  display::flush();
  // The host gets its own screen back first, so that the report stays
  // readable there after the program has gone.
  rt::restoreHost();
  std::fprintf(stderr, "%s\n", rt::toUtf8(message).c_str());
  for (const std::string& line : callerLines) std::fprintf(stderr, "%s\n", rt::toUtf8(line).c_str());
  std::fflush(stderr);
  rt::quitProgram(1);
}

}  // namespace orb
