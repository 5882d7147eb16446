#include "platform/machine/vga.hpp"

namespace orb::machine {

Vga::Vga() {
  attr[0x10] = 0x0C;  // line graphics, blink enabled
  // The BIOS palette: colour 6 is brown (14h), the bright ones 38h-3Fh.
  for (int i = 0; i < 16; ++i) attr[i] = static_cast<uint8_t>(i == 6 ? 0x14 : i < 8 ? i : i + 0x30);
  attr[0x12] = 0x0F;
  attr[0x13] = 0x08;  // 9-dot panning
  crtc[0x0A] = 14;
  crtc[0x0B] = 15;
  crtc[0x09] = 15;
}

}  // namespace orb::machine
