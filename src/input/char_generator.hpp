// Direct access to the glyphs in the VGA character generator (plane 2,
// block 0, 32 bytes a glyph at A000h). While it is open, A000h shows plane 2
// and text video memory is not addressable; close gives text access back.
#pragma once

#include <cstdint>

namespace orb::input {

void openCharGenerator();
void closeCharGenerator();

// Only while open.
uint8_t readGlyphLine(uint8_t code, int line);
void writeGlyphLine(uint8_t code, int line, uint8_t bits);

}  // namespace orb::input
