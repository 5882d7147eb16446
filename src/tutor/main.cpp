// The tutor's entry. Until the framework is built on the platform, it shows
// the virtual screen with some text and colours and ends on Esc.
#include <string>

#include "platform/display/display.hpp"
#include "platform/machine/machine.hpp"
#include "platform/rt/codepage.hpp"
#include "platform/rt/strings.hpp"
#include "platform/screen/keycodes.hpp"
#include "platform/screen/screen.hpp"

namespace {

using orb::rt::cp850;
namespace screen = orb::screen;

void drawDemo() {
  screen::setColour("W+/B");
  screen::cls();
  screen::dispBoxDouble(2, 10, 20, 69, 0x1F);
  const std::string title = cp850(" Orbel - virtual PC ");
  screen::dispOutAt(2, 40 - static_cast<int>(title.size()) / 2, title, 0x1E);
  for (int c = 0; c < 16; ++c) {
    screen::dispOutAt(4 + c / 8 * 2, 14 + (c % 8) * 7, orb::rt::padr(" " + std::to_string(c), 5),
                      static_cast<uint8_t>((c << 4) | (c < 8 ? 15 : 0)));
  }
  screen::dispBox(9, 14, 15, 65, screen::kSingleBox, 0x1B);
  screen::dispOutAt(10, 16, cp850("Español: ¡Bienvenido! Pulse Esc para salir."), 0x1F);
  screen::dispOutAt(12, 16, cp850("English: Welcome! Press Esc to leave."), 0x1F);
  screen::dispOutAt(14, 16, cp850("Key code: "), 0x17);
  screen::dispOutAt(22, 2, cp850("░▒▓█ ☺ ♥ ♦ ♣ ♠ ≡ ± ÷ √ ² ■"), 0x1A);
}

}  // namespace

int main() {
  orb::display::setDisplay(orb::display::openDisplay());
  screen::setBlink(false);
  screen::setCursor(0);
  drawDemo();
  for (;;) {
    orb::display::idleWait(-1);
    const int key = orb::machine::pc().popKey();
    if (key == 0) continue;
    if (key == orb::keys::kEsc) break;
    screen::dispOutAt(14, 26, std::to_string(key) + "      ", 0x1F);
  }
  screen::setBlink(true);
  screen::setColour("W/N");
  screen::cls();
  orb::display::setDisplay(nullptr);
  return 0;
}
