#include "input/glyph_pointer.hpp"

#include <algorithm>

#include "input/char_generator.hpp"
#include "input/screen_cells.hpp"

namespace orb::input {

namespace {

constexpr int kColumns = 3;
constexpr uint8_t kBlank = 0x20;

// A mask row widened to the 24 pixels of three cells and moved right by the
// pixel column: the OR mask brings in zeros, the AND mask ones.
uint32_t orRowAt(uint16_t row, int shift) { return (static_cast<uint32_t>(row) << 8) >> shift; }

uint32_t andRowAt(uint16_t row, int shift) {
  const uint32_t widened = (static_cast<uint32_t>(row) << 8) | 0xFF;
  const uint32_t ones = shift == 0 ? 0 : (0xFFFFFFu << (24 - shift)) & 0xFFFFFFu;
  return (widened >> shift) | ones;
}

uint8_t byteOf(uint32_t bits24, int column) { return static_cast<uint8_t>(bits24 >> (8 * (kColumns - 1 - column))); }

}  // namespace

uint8_t* GlyphPointer::cellOf(int row, int col, int i) {
  const ScreenSize screen = screenSize();
  const int r = row + i / kColumns, c = col + i % kColumns;
  return screen.contains(r, c) ? videoAt(screen.place(r, c)) : nullptr;
}

void GlyphPointer::restoreCells() {
  for (int i = 0; i < kCells; ++i) {
    uint8_t* cell = cellOf(row_, col_, i);
    if (cell && cell[0] == codes_[i]) cell[0] = saved_[i];
  }
}

// At a new place every character is the screen's own; at the same place a
// cell holding its pointer code still shows the pointer, and anything else
// was written there since.
void GlyphPointer::saveCells(int row, int col, bool fresh) {
  for (int i = 0; i < kCells; ++i) {
    const uint8_t* cell = cellOf(row, col, i);
    if (!cell) {
      saved_[i] = kBlank;
    } else if (fresh || cell[0] != codes_[i]) {
      saved_[i] = cell[0];
    }
  }
}

// With the character generator open: copies of the saved characters' glyphs
// with the masks applied at the pixel offset.
std::array<GlyphPointer::Glyph, GlyphPointer::kCells> GlyphPointer::stampedGlyphs(const PointerSpot& spot,
                                                                                  const PointerMasks& masks) const {
  const int h = spot.charHeight;
  std::array<Glyph, kCells> glyphs{};
  for (int i = 0; i < kCells; ++i) {
    for (int line = 0; line < h; ++line) glyphs[i][line] = readGlyphLine(saved_[i], line);
  }
  for (int r = 0; r < std::min(h, kMaxMaskRows); ++r) {
    const int line = spot.pixelRow + r;
    const bool top = line < h;
    const int first = top ? 0 : kColumns;
    const int at = top ? line : line - h;
    const uint32_t setBits = orRowAt(masks.orMask[r], spot.pixelCol);
    const uint32_t keepBits = andRowAt(masks.andMask[r], spot.pixelCol);
    for (int c = 0; c < kColumns; ++c) {
      uint8_t& bits = glyphs[first + c][at];
      bits = static_cast<uint8_t>((bits | byteOf(setBits, c)) & byteOf(keepBits, c));
    }
  }
  return glyphs;
}

void GlyphPointer::draw(const PointerSpot& spot, const PointerMasks& masks) {
  const bool moved = spot.row != row_ || spot.col != col_;
  if (drawn_ && moved) restoreCells();
  saveCells(spot.row, spot.col, !drawn_ || moved);

  openCharGenerator();
  const auto glyphs = stampedGlyphs(spot, masks);
  for (int i = 0; i < kCells; ++i) {
    for (int line = 0; line < spot.charHeight; ++line) writeGlyphLine(codes_[i], line, glyphs[i][line]);
  }
  closeCharGenerator();

  for (int i = 0; i < kCells; ++i) {
    if (uint8_t* cell = cellOf(spot.row, spot.col, i)) cell[0] = codes_[i];
  }
  row_ = spot.row, col_ = spot.col;
  drawn_ = true;
}

void GlyphPointer::remove() {
  if (drawn_) restoreCells();
  drawn_ = false;
}

}  // namespace orb::input
