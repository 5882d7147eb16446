// Operations on images: row-major arrays of cells, each cell a character
// byte then an attribute byte, as in text-mode video memory.
#pragma once

#include <cstdint>

#include "orbel/engine/rect.hpp"

namespace orb::engine {

inline constexpr uint8_t kBlank = ' ';
inline constexpr uint8_t kPlainAttr = 0x07;

struct Image {
  uint8_t* cells = nullptr;  // null: no image (its allocation failed)
  int rows = 0, cols = 0;

  explicit operator bool() const { return cells != nullptr; }
  Rect bounds() const { return cells ? Rect{0, 0, rows - 1, cols - 1} : Rect{}; }
  uint8_t* at(int row, int col) const { return cells + (static_cast<long>(row) * cols + col) * 2; }
};

// Copies rows × cols cells from (sr, sc) of src to (dr, dc) of dst, two
// images that do not overlap; cells that lie outside either are left out.
void copyCells(const Image& src, int sr, int sc, const Image& dst, int dr, int dc, int rows, int cols);
// As copyCells, onto the rectangle `to` of dst; the cells of `to` that src
// does not have become blanks in attribute 7.
void copyOrBlank(const Image& src, int sr, int sc, const Image& dst, const Rect& to);
void fillCells(const Image& img, const Rect& r, uint8_t ch, uint8_t attr);
void fillAttr(const Image& img, const Rect& r, uint8_t attr);
// Moves the content of r up by v rows and left by h columns (negative: down,
// right); vacated cells, or all of r when both are 0, become blanks in attr.
void scrollCells(const Image& img, const Rect& r, int v, int h, uint8_t attr);

}  // namespace orb::engine
