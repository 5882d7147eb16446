// The character generator services the screen settings need: a font file
// or the adapter's own font, and single redefined characters. They are the
// input layer's font and glyph operations (VSETFONT, VSETCHAR).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orb::app {

// False when the file cannot be loaded; the font on the screen stays then.
bool loadFont(const std::string& file, int height);
void loadBuiltinFont();
// 16 scan lines from the top, bit 7 the leftmost pixel.
void redefineChar(uint8_t code, std::string_view scanLines);

}  // namespace orb::app
