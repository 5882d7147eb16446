#include "platform/machine/adapter.hpp"

#include <cstdint>

#include "platform/machine/machine.hpp"

namespace orb::machine {

namespace {

// Display combination codes (INT 10h 1A00h, BL) to adapter codes.
int adapterOf(uint8_t displayCode) {
  switch (displayCode) {
    case 0x01: return 0;  // MDA
    case 0x02: return 1;  // CGA
    case 0x04:
    case 0x05: return 4;  // EGA colour, monochrome
    case 0x06: return 2;  // professional graphics
    case 0x07:
    case 0x08: return 5;  // VGA monochrome, colour
    case 0x0A:
    case 0x0B:
    case 0x0C: return 3;  // MCGA
    default: return 9;
  }
}

}  // namespace

int adapterCode() {
  Regs r;
  r.ax = 0x1A00;
  pc().int10(r);
  if (r.al() != 0x1A) return -1;
  return adapterOf(r.bl());
}

}  // namespace orb::machine
