#include "engine/hardware.hpp"

#include <cstdint>
#include <new>

#include "orbel/platform/files/files.hpp"
#include "platform/machine/adapter.hpp"
#include "platform/machine/machine.hpp"
#include "platform/machine/vga.hpp"

namespace orb {

namespace {

using machine::pc;
using namespace machine::vga_port;

constexpr uint8_t kPanningWithPalette = 0x33;  // attribute register 13h, palette address source on
constexpr uint8_t kClockingMode = 0x01;
constexpr uint8_t kEightDotBit = 0x01;
constexpr uint8_t kDotClock28MHz = 0x04;

// Reading the input status register puts the attribute controller's
// flip-flop back to "index".
void resetAttributeFlipFlop() {
  const uint16_t crtc = pc().read16(machine::bda::kCrtcBase);
  pc().in8(crtc == kColourCrtcIndex ? kColourStatus : kMonoStatus);
}

uint8_t withBit(uint8_t value, uint8_t bit, bool on) { return static_cast<uint8_t>(on ? value | bit : value & ~bit); }

int16_t word(int v) { return static_cast<int16_t>(v); }

struct ReadBuffer {
  std::string bytes;
  int size = 0;
};

// The first size from `size` on, halved after each failure, that the
// allocator grants; nothing when it drops below the smallest.
std::optional<ReadBuffer> readBuffer(int size) {
  for (; size >= kCountLinesSmallestBuffer; size /= 2) {
    try {
      ReadBuffer buffer{{}, size};
      buffer.bytes.reserve(static_cast<size_t>(size));
      return buffer;
    } catch (const std::bad_alloc&) {
    }
  }
  return std::nullopt;
}

// CR LF pairs in the open file; `afterCr` carries a CR at the end of one
// buffer over to the next.
int countLineEnds(int handle, ReadBuffer& buffer) {
  int count = 0;
  bool afterCr = false;
  int got = 0;
  do {
    got = files::fread(handle, buffer.bytes, buffer.size);
    for (const char c : buffer.bytes) {
      if (c == '\n' && afterCr) ++count;
      afterCr = c == '\r';
    }
  } while (got == buffer.size);
  return count;
}

}  // namespace

int ADAPTER() { return machine::adapterCode(); }

bool ISWINDOWS() {
  machine::Regs r;
  r.ax = 0x1600;
  pc().int2f(r);
  return r.al() != 0x00 && r.al() != 0x80;
}

int DEFDISK() {
  machine::Regs r;
  r.setAh(0x19);
  pc().int21(r);
  return r.al();
}

void VGA2EGA(bool eightDot) {
  // The virtual PC takes no interrupts in between, so there is nothing to mask.
  resetAttributeFlipFlop();
  pc().out8(kAttr, kPanningWithPalette);
  pc().out8(kAttr, eightDot ? 0 : 8);

  pc().out16(kSeqIndex, 0x0100);  // synchronous reset
  pc().out8(kSeqIndex, kClockingMode);
  pc().out8(kSeqData, withBit(pc().in8(kSeqData), kEightDotBit, eightDot));
  pc().out8(kMiscWrite, withBit(pc().in8(kMiscRead), kDotClock28MHz, !eightDot));
  pc().out16(kSeqIndex, 0x0300);  // end of reset
}

std::string FULLCURDIR() {
  std::string path{static_cast<char>('A' + DEFDISK()), ':', '\\'};
  const std::string dir = files::curDir();
  if (!dir.empty()) path += dir + '\\';
  return path;
}

std::optional<int> BITOP(int op, int a, int b) {
  switch (op) {
    case 1: return word(a & b);
    case 2: return word(a | b);
    case 3: return word(a ^ b);
    case 4: return word(~a);
    default: return std::nullopt;
  }
}

bool BITGET(int value, int mask) { return word(value & mask) != 0; }

int BITSET(int value, int mask, bool on) { return word(on ? value | mask : value & ~mask); }

int COUNTLINES(std::string_view fileName, int bufferSize) {
  std::optional<ReadBuffer> buffer = readBuffer(bufferSize);
  if (!buffer) return -1;
  const int handle = files::fopen(fileName, files::kOpenRead);
  if (handle < 0) return -1;
  const int count = countLineEnds(handle, *buffer);
  files::fclose(handle);
  return count;
}

}  // namespace orb
