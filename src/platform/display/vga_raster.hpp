// Text video memory to pixels, as the VGA draws it: every cell from its
// glyph in the character generator (plane 2), 8 or 9 dots wide as the
// sequencer's clocking mode says (the ninth column repeats the eighth for
// the line-graphics characters C0h-DFh), as many scan lines as the
// character height, colours through the attribute controller's palette,
// blinking text or bright backgrounds, and the hardware cursor with its
// shape and blink. The raster keeps what it drew last and redraws only the
// rows that changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine/machine.hpp"

namespace orb::display {

class VgaRaster {
 public:
  // The VGA's blink rates at its 70 Hz refresh: the cursor changes every 8
  // frames, blinking text every 16.
  static constexpr int kCursorFrames = 8, kTextFrames = 16;
  static bool phaseOn(int64_t ms, int frames) { return (ms * 70 / 1000 / frames) % 2 == 0; }

  // Rows of cells redrawn by the last render: [firstRow, endRow).
  struct Changed {
    int firstRow = 0, endRow = 0;
    bool resized = false;  // the picture's size changed: everything is new
    bool any() const { return endRow > firstRow; }
  };

  // Brings the picture up to date with the frame at time ms (the blink phases).
  Changed render(const machine::Frame& f, const machine::Vga& vga, int64_t ms);
  // The next render draws everything.
  void invalidate() { valid_ = false; }

  int width() const { return width_; }
  int height() const { return height_; }
  int cellWidth() const { return cellWidth_; }
  int cellHeight() const { return cellHeight_; }
  // width × height pixels, 0x00RRGGBB, row by row.
  const uint32_t* pixels() const { return pixels_.data(); }
  // Milliseconds from ms until the picture changes by itself (a blink
  // phase of something shown); -1 when nothing on it blinks.
  int64_t msUntilChange(int64_t ms) const;

 private:
  struct Global {
    int rows = 0, cols = 0, cellWidth = 0, cellHeight = 0;
    bool mono = false, blink = false, lineGraphics = false;
    std::array<uint32_t, 16> colours{};
    bool operator==(const Global&) const = default;
  };
  struct Cursor {
    int row = -1, col = 0, start = 0, end = 0;  // row -1: not shown
    bool operator==(const Cursor&) const = default;
  };

  void drawRow(int row, const machine::Frame& f, bool textOn, const Cursor& cursor);
  void drawCell(int row, int col, uint8_t ch, uint8_t attr, const machine::Frame& f, bool textOn);

  bool valid_ = false;
  Global global_;
  int width_ = 0, height_ = 0, cellWidth_ = 9, cellHeight_ = 16;
  std::vector<uint32_t> pixels_;
  std::vector<uint8_t> cells_;   // the cells drawn, rows × cols × 2
  std::vector<uint8_t> glyphs_;  // the glyphs drawn with (plane 2's first 8 KB)
  std::vector<bool> rowBlinks_;  // a row holds a cell with the blink bit
  bool textOn_ = true;           // the blink phase drawn
  Cursor cursor_;                // the cursor drawn (row -1: none)
  bool cursorShown_ = false;     // a cursor is on the screen, blinking
};

}  // namespace orb::display
