// Screen fonts and single glyphs in the character generator (block 0).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orbel/platform/rt/value.hpp"

namespace orb {

// With a file: loads its 256 glyphs of `height` scan lines through the video
// BIOS; false when the file cannot be opened or is too short (nothing
// changes then). Without one: the built-in 8x16 font again. Either way the
// mouse range is set to the whole screen again.
bool VSETFONT(std::optional<std::string> cFile = {}, int nHeight = 16);
// Redefines one character: its code, then 16 scan lines from the top.
void VSETCHAR(std::string_view cGlyph);
// Writes or reads a character's 16 scan lines straight in the generator.
void VPUTGLYPH(int nChar, const rt::Array& aLines);
void VGETGLYPH(int nChar, const rt::Array& aLines);

}  // namespace orb
