// The text screen as the pointer sees it: its size from the BIOS data area
// and its cells in video memory (character, then attribute).
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/machine/machine.hpp"

namespace orb::input {

struct ScreenSize {
  int rows = 25, cols = 80;

  bool contains(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
  // Byte offset of a cell in video memory.
  uint32_t place(int row, int col) const { return static_cast<uint32_t>((cols * row + col) * 2); }
};

inline ScreenSize screenSize() { return {machine::pc().rows(), machine::pc().cols()}; }

// The cell at a place, for writing: its row counts as changed.
inline uint8_t* videoAt(uint32_t place) {
  auto& m = machine::pc();
  const int row = static_cast<int>(place / (2u * static_cast<uint32_t>(std::max(1, m.cols()))));
  return m.textRows(row, row) + place;
}

}  // namespace orb::input
