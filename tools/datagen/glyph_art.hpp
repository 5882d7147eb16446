// Glyphs drawn as text art (data/fonts): comment lines ("//") and blank
// lines are skipped; each glyph is a header "glyph 0xNN LABEL", LABEL being
// the Unicode code point it shows ("U+263A") or, for the framework's own
// glyphs, a name of lower-case letters, digits and '-' ("frame-top-left"),
// followed by one line per scan line, top first, of exactly 8 characters
// '#' (set) or '.' (clear). A face holds all 256 codes in order; a glyph
// set laid over a face holds any codes in ascending order. A fault is an
// InputError naming the file and line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orb::datagen {

constexpr int kGlyphCount = 256;
constexpr int kGlyphWidth = 8;

struct ArtGlyph {
  int code = 0;
  std::string label;
  int line = 0;               // of the header
  std::vector<uint8_t> rows;  // bit 7 the leftmost pixel
};

struct GlyphArt {
  std::filesystem::path file;
  int height = 0;
  std::vector<ArtGlyph> glyphs;  // in code order
};

enum class ArtKind { kFace, kOverlay };

GlyphArt readGlyphArt(const std::filesystem::path& file, int height, ArtKind kind);

// "0x0E": a code as the text art writes it.
std::string hexCode(int code);

// A face's glyphs as the 256 × height bytes of a font file.
std::vector<uint8_t> fontBytes(const GlyphArt& face);

}  // namespace orb::datagen
