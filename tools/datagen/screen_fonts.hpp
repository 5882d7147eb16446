// The screen fonts of the data folder (.FNT files), made from
// data/fonts/fonts.txt: each line names a file, its height (16 or 8 scan
// lines), its family (block for the STD_ fonts, 8pix for the 8PIX_ fonts:
// whose graphic shape table its glyphs follow), a code page 437 face and the
// family's own glyphs laid over it. Everything is checked before a byte is
// written: the art itself (glyph_art.hpp), the face's box-drawing lines
// reaching the cell edges where a straight line of their weight does, the
// framework's pieces joining their neighbours (a frame corner continues into
// the frame's edge, the two halves of a button meet), and the graphic
// pointer's codes blank.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orb::datagen {

struct ScreenFont {
  std::string name;            // "STD_16.FNT"
  std::vector<uint8_t> bytes;  // 256 × height
};

// Throws InputError naming the file and line at fault.
std::vector<ScreenFont> readScreenFonts(const std::filesystem::path& fontFolder);

}  // namespace orb::datagen
