#include "platform/display/vga_raster.hpp"

#include <algorithm>
#include <cstring>

#include "platform/display/palette.hpp"
#include "platform/display/terminal_renderer.hpp"

namespace orb::display {

namespace {

constexpr int kGlyphBytes = 32;
constexpr int kGlyphArea = 256 * kGlyphBytes;  // block 0
constexpr int kUnderlineLine = 13;             // the monochrome mode's underline location

uint32_t packed(Rgb c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

// Milliseconds from ms to the next change of a phase that lasts frames.
int64_t untilPhaseChange(int64_t ms, int frames) {
  const int64_t next = (ms * 70 / 1000 / frames + 1) * frames;
  return std::max<int64_t>(1, (next * 1000 + 69) / 70 - ms);
}

}  // namespace

VgaRaster::Changed VgaRaster::render(const machine::Frame& f, const machine::Vga& vga, int64_t ms) {
  Global g;
  g.rows = std::max(0, f.rows);
  g.cols = std::max(0, f.cols);
  g.cellWidth = f.eightDotCells ? 8 : 9;
  g.cellHeight = std::clamp(f.charHeight, 1, kGlyphBytes);
  g.mono = f.mono;
  g.blink = f.blink;
  g.lineGraphics = (vga.attr[0x10] & 0x04) != 0;
  for (int i = 0; i < 16; ++i) g.colours[i] = packed(dacRgb(vga.attr[i] & 0x3F));

  const bool textOn = phaseOn(ms, kTextFrames);
  Cursor cursor;
  if (f.cursorVisible && phaseOn(ms, kCursorFrames) && f.cursorRow < g.rows && f.cursorCol < g.cols) {
    cursor = {f.cursorRow, f.cursorCol, f.cursorStart, std::min(f.cursorEnd, g.cellHeight - 1)};
  }

  Changed changed;
  const bool all = !valid_ || g != global_;
  if (all) {
    changed.resized = !valid_ || g.rows != global_.rows || g.cols != global_.cols || g.cellWidth != global_.cellWidth ||
                      g.cellHeight != global_.cellHeight;
    global_ = g;
    cellWidth_ = g.cellWidth;
    cellHeight_ = g.cellHeight;
    width_ = g.cols * g.cellWidth;
    height_ = g.rows * g.cellHeight;
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    cells_.assign(static_cast<size_t>(g.rows) * g.cols * 2, 0);
    glyphs_.assign(kGlyphArea, 0);
    rowBlinks_.assign(static_cast<size_t>(g.rows), false);
    valid_ = true;
  }

  // Which glyphs changed since they were drawn.
  std::array<bool, 256> glyphChanged{};
  bool anyGlyph = false;
  for (int c = 0; c < 256; ++c) {
    glyphChanged[c] = std::memcmp(&glyphs_[c * kGlyphBytes], f.glyphs + c * kGlyphBytes, g.cellHeight) != 0;
    anyGlyph = anyGlyph || glyphChanged[c];
  }

  const size_t rowBytes = static_cast<size_t>(g.cols) * 2;
  const bool cursorMoved = cursor != cursor_;
  int first = g.rows, end = 0;
  for (int row = 0; row < g.rows; ++row) {
    const uint8_t* now = f.cells + row * rowBytes;
    uint8_t* was = &cells_[row * rowBytes];
    bool dirty = all || std::memcmp(now, was, rowBytes) != 0;
    dirty = dirty || (textOn != textOn_ && rowBlinks_[row]);
    dirty = dirty || (cursorMoved && (row == cursor.row || row == cursor_.row));
    for (int col = 0; !dirty && anyGlyph && col < g.cols; ++col) dirty = glyphChanged[now[col * 2]];
    if (!dirty) continue;
    std::memcpy(was, now, rowBytes);
    drawRow(row, f, textOn, cursor);
    first = std::min(first, row);
    end = row + 1;
  }
  std::memcpy(glyphs_.data(), f.glyphs, kGlyphArea);
  textOn_ = textOn;
  cursor_ = cursor;
  cursorShown_ = f.cursorVisible;
  if (end > first) changed.firstRow = first, changed.endRow = end;
  return changed;
}

void VgaRaster::drawRow(int row, const machine::Frame& f, bool textOn, const Cursor& cursor) {
  const uint8_t* cells = f.cells + static_cast<size_t>(row) * f.cols * 2;
  bool blinks = false;
  for (int col = 0; col < global_.cols; ++col) {
    drawCell(row, col, cells[col * 2], cells[col * 2 + 1], f, textOn);
    blinks = blinks || (global_.blink && (cells[col * 2 + 1] & 0x80));
  }
  rowBlinks_[row] = blinks;
  if (cursor.row != row) return;
  // The cursor takes the cell's foreground colour over its whole width.
  const CellStyle s = styleOf(cells[cursor.col * 2 + 1], global_.mono, global_.blink);
  const uint32_t fg = global_.colours[s.fg];
  for (int y = cursor.start; y <= cursor.end; ++y) {
    uint32_t* p = &pixels_[static_cast<size_t>(row * cellHeight_ + y) * width_ + cursor.col * cellWidth_];
    std::fill(p, p + cellWidth_, fg);
  }
}

void VgaRaster::drawCell(int row, int col, uint8_t ch, uint8_t attr, const machine::Frame& f, bool textOn) {
  const CellStyle s = styleOf(attr, global_.mono, global_.blink);
  const uint32_t fg = global_.colours[s.fg], bg = global_.colours[s.bg];
  const uint8_t* glyph = f.glyphs + ch * kGlyphBytes;
  // Only the line-graphics characters carry their eighth column into the ninth.
  const bool ninthRepeats = cellWidth_ == 9 && global_.lineGraphics && ch >= 0xC0 && ch <= 0xDF;
  const bool hidden = s.blink && !textOn;
  const int underline = std::min(kUnderlineLine, cellHeight_ - 1);
  for (int y = 0; y < cellHeight_; ++y) {
    unsigned bits = glyph[y];
    bool ninth = ninthRepeats && (bits & 1);
    if (s.underline && y == underline) bits = 0xFF, ninth = true;
    if (hidden) bits = 0, ninth = false;
    uint32_t* p = &pixels_[static_cast<size_t>(row * cellHeight_ + y) * width_ + col * cellWidth_];
    for (int x = 0; x < 8; ++x) p[x] = (bits & (0x80u >> x)) ? fg : bg;
    if (cellWidth_ == 9) p[8] = ninth ? fg : bg;
  }
}

int64_t VgaRaster::msUntilChange(int64_t ms) const {
  int64_t wait = -1;
  if (cursorShown_) wait = untilPhaseChange(ms, kCursorFrames);
  if (std::find(rowBlinks_.begin(), rowBlinks_.end(), true) != rowBlinks_.end()) {
    const int64_t text = untilPhaseChange(ms, kTextFrames);
    wait = wait < 0 ? text : std::min(wait, text);
  }
  return wait;
}

}  // namespace orb::display
