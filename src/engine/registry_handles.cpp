// The handle allocator: a bitmap of 256 bits, 16 words of 16, handle n being
// bit n mod 16 of word n div 16. Bit 0 stays set for the desktop.
#include <array>
#include <cstdint>

#include "engine/registry.hpp"

namespace orb {

namespace {
std::array<uint16_t, 16>& bitmap() {
  static std::array<uint16_t, 16> bits{1};
  return bits;
}
}  // namespace

int WNDHNDL() {
  auto& bits = bitmap();
  for (int n = 0; n < 256; ++n) {
    uint16_t& word = bits[static_cast<size_t>(n / 16)];
    const auto bit = static_cast<uint16_t>(1u << (n % 16));
    if (word & bit) continue;
    word |= bit;
    return n;
  }
  return -1;
}

void WNDHNDL(int handle) {
  if (handle < 1 || handle > 255) return;
  bitmap()[static_cast<size_t>(handle / 16)] &= static_cast<uint16_t>(~(1u << (handle % 16)));
}

}  // namespace orb
