// The register set that interrupt services take and return.
#pragma once

#include <cstdint>
#include <functional>

namespace orb::machine {

// Signature of a mouse event handler as the driver calls it:
// condition mask (AX), button state (BX), horizontal (CX) and vertical (DX)
// position in the driver's virtual units.
using MouseHandler = std::function<void(uint16_t mask, uint16_t buttons, uint16_t x, uint16_t y)>;

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0;
  // ES:BP / ES:DX far pointers: a buffer the service reads (font glyphs).
  const uint8_t* buffer = nullptr;
  // ES:DX far procedure for INT 33h function 0Ch.
  MouseHandler handler;

  uint8_t al() const { return ax & 0xFF; }
  uint8_t ah() const { return ax >> 8; }
  uint8_t bl() const { return bx & 0xFF; }
  uint8_t bh() const { return bx >> 8; }
  void setAl(uint8_t v) { ax = (ax & 0xFF00) | v; }
  void setAh(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
  void setBl(uint8_t v) { bx = (bx & 0xFF00) | v; }
  void setBh(uint8_t v) { bx = static_cast<uint16_t>((bx & 0x00FF) | (v << 8)); }
};

}  // namespace orb::machine
