// The glyph pointer: the shape stamped at pixel precision into copies of the
// glyphs of the 3 × 2 cells under and around the pointer, stored in the
// character generator under six pointer codes that then take those cells.
#pragma once

#include <array>
#include <cstdint>

#include "input/pointer_masks.hpp"

namespace orb::input {

// Where the pointer's hot spot is: a cell, and the pixel inside it.
struct PointerSpot {
  int row = 0, col = 0;
  int pixelRow = 0, pixelCol = 0;  // 0 .. height - 1, 0 .. 8
  int charHeight = 16;
};

class GlyphPointer {
 public:
  static constexpr int kCells = 6;  // top row left to right, then the bottom row
  using Codes = std::array<uint8_t, kCells>;
  static constexpr Codes kFirstCodes{0x0B, 0x0C, 0x0D, 0x1B, 0x1C, 0x1D};
  static constexpr Codes kBlockCodes{0xD8, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};

  void draw(const PointerSpot& spot, const PointerMasks& masks);
  // Gives the cells that still hold pointer codes their characters back.
  void remove();

  const Codes& codes() const { return codes_; }
  void setCodes(const Codes& codes) { codes_ = codes; }

 private:
  using Glyph = std::array<uint8_t, 32>;

  // Cell i of the pointer at (row, col), or nullptr when it is off the screen.
  static uint8_t* cellOf(int row, int col, int i);
  void restoreCells();
  void saveCells(int row, int col, bool fresh);
  std::array<Glyph, kCells> stampedGlyphs(const PointerSpot& spot, const PointerMasks& masks) const;

  Codes codes_ = kFirstCodes;
  std::array<uint8_t, kCells> saved_{};
  int row_ = 0, col_ = 0;
  bool drawn_ = false;  // the codes stand in the cells at (row_, col_)
};

}  // namespace orb::input
