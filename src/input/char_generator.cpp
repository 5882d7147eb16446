#include "input/char_generator.hpp"

#include "platform/machine/machine.hpp"
#include "platform/machine/vga.hpp"

namespace orb::input {

namespace {

using machine::pc;
using namespace machine::vga_port;

constexpr uint32_t kGlyphWindow = 0xA0000;
constexpr uint32_t kGlyphBytes = 32;

// Sequencer and graphics controller words: index in the low byte.
constexpr uint16_t kWritePlane2 = 0x0402;
constexpr uint16_t kSequentialAddressing = 0x0704;
constexpr uint16_t kRunSequencer = 0x0300;
constexpr uint16_t kReadPlane2 = 0x0204;
constexpr uint16_t kPlainMode = 0x0005;
constexpr uint16_t kMapA000 = 0x0006;

constexpr uint16_t kWritePlanes01 = 0x0302;
constexpr uint16_t kOddEvenAddressing = 0x0304;
constexpr uint16_t kReadPlane0 = 0x0004;
constexpr uint16_t kOddEvenMode = 0x1005;
constexpr uint16_t kMapColourText = 0x0E06;  // B800h
constexpr uint16_t kMapMonoText = 0x0A06;    // B000h

uint32_t glyphAddress(uint8_t code, int line) {
  return kGlyphWindow + code * kGlyphBytes + static_cast<uint32_t>(line);
}

}  // namespace

// The real hardware wants interrupts off around the sequencer words; here
// nothing can interrupt them.
void openCharGenerator() {
  pc().out16(kSeqIndex, kWritePlane2);
  pc().out16(kSeqIndex, kSequentialAddressing);
  pc().out16(kSeqIndex, kRunSequencer);
  pc().out16(kGcIndex, kReadPlane2);
  pc().out16(kGcIndex, kPlainMode);
  pc().out16(kGcIndex, kMapA000);
}

void closeCharGenerator() {
  pc().out16(kSeqIndex, kWritePlanes01);
  pc().out16(kSeqIndex, kOddEvenAddressing);
  pc().out16(kSeqIndex, kRunSequencer);
  pc().out16(kGcIndex, kReadPlane0);
  pc().out16(kGcIndex, kOddEvenMode);
  pc().out16(kGcIndex, pc().videoMode() == 7 ? kMapMonoText : kMapColourText);
}

uint8_t readGlyphLine(uint8_t code, int line) { return pc().read8(glyphAddress(code, line)); }

void writeGlyphLine(uint8_t code, int line, uint8_t bits) { pc().write8(glyphAddress(code, line), bits); }

}  // namespace orb::input
