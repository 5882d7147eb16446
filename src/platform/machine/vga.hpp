// The VGA registers that the framework programs, with their effect:
// sequencer, graphics controller, attribute controller, miscellaneous output
// and the CRT controller's cursor registers.
#pragma once

#include <array>
#include <cstdint>

namespace orb::machine {

// The ports of those registers.
namespace vga_port {
inline constexpr uint16_t kAttr = 0x3C0;  // index and data in turn
inline constexpr uint16_t kAttrRead = 0x3C1;
inline constexpr uint16_t kMiscWrite = 0x3C2;
inline constexpr uint16_t kSeqIndex = 0x3C4;
inline constexpr uint16_t kSeqData = 0x3C5;
inline constexpr uint16_t kMiscRead = 0x3CC;
inline constexpr uint16_t kGcIndex = 0x3CE;
inline constexpr uint16_t kGcData = 0x3CF;
inline constexpr uint16_t kMonoCrtcIndex = 0x3B4;
inline constexpr uint16_t kMonoCrtcData = 0x3B5;
inline constexpr uint16_t kColourCrtcIndex = 0x3D4;
inline constexpr uint16_t kColourCrtcData = 0x3D5;
inline constexpr uint16_t kMonoStatus = 0x3BA;  // reading it resets the attribute flip-flop
inline constexpr uint16_t kColourStatus = 0x3DA;
}  // namespace vga_port

struct Vga {
  // Sequencer (3C4h index, 3C5h data).
  uint8_t seqIndex = 0;
  std::array<uint8_t, 5> seq{0x03, 0x00, 0x03, 0x00, 0x02};  // reset, clocking, map mask, char map, memory mode
  // Graphics controller (3CEh index, 3CFh data).
  uint8_t gcIndex = 0;
  std::array<uint8_t, 9> gc{0, 0, 0, 0, 0, 0x10, 0x0E, 0, 0xFF};
  // Attribute controller (3C0h index/data through a flip-flop, reset by reading 3DAh/3BAh).
  bool attrFlipFlop = false;  // false: next write to 3C0h is an index
  uint8_t attrIndex = 0;
  std::array<uint8_t, 0x15> attr{};
  // Miscellaneous output (write 3C2h, read 3CCh): bit 0 colour I/O at 3Dxh, bits 2-3 dot clock.
  uint8_t misc = 0x67;  // 28 MHz clock (9-dot cells), colour
  // CRT controller (3D4h/3B4h index, +1 data): cursor start/end, start address, cursor location.
  uint8_t crtcIndex = 0;
  std::array<uint8_t, 0x19> crtc{};

  Vga();

  // A000h is decoded by the graphics controller's memory map (misc register bits 2-3).
  bool mapsA000() const { return ((gc[6] >> 2) & 3) <= 1; }
  bool sequentialAddressing() const { return (seq[4] & 0x04) != 0; }
  bool planeWritable(int plane) const { return (seq[2] >> plane) & 1; }
  int readPlane() const { return gc[4] & 3; }
  bool eightDotCells() const { return (seq[1] & 0x01) != 0; }
  bool blinkEnabled() const { return (attr[0x10] & 0x08) != 0; }
  int horizontalPanning() const { return attr[0x13] & 0x0F; }
  bool inSynchronousReset() const { return (seq[0] & 0x02) == 0; }
  int cursorStart() const { return crtc[0x0A] & 0x1F; }
  int cursorEnd() const { return crtc[0x0B] & 0x1F; }
  bool cursorOff() const { return (crtc[0x0A] & 0x20) != 0; }
  uint16_t cursorLocation() const { return static_cast<uint16_t>((crtc[0x0E] << 8) | crtc[0x0F]); }
};

}  // namespace orb::machine
