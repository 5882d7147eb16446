#include "errors/quit_screen.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/registry.hpp"
#include "input/mouse.hpp"
#include "platform/display/display.hpp"
#include "platform/rt/codepage.hpp"
#include "platform/screen/screen.hpp"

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
void report(std::string_view line) {
  screen::qOut(line);
  std::fprintf(stderr, "%s\n", rt::toUtf8(line).c_str());
}

}  // namespace

void quitWithReport(std::string_view message, const std::vector<std::string>& callerLines) {
  plainScreen();
  report(message);
  for (const std::string& line : callerLines) report(line);
  display::flush();
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace orb
