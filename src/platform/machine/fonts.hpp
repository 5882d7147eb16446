// The built-in code page 437 fonts of the video BIOS (generated at build time
// from data/fonts; see LICENSES/ for their source and licence).
#pragma once

#include <cstdint>

namespace orb::machine {

extern const uint8_t kFont8x16[256 * 16];
extern const uint8_t kFont8x8[256 * 8];

}  // namespace orb::machine
