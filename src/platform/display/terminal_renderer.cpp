#include "platform/display/terminal_renderer.hpp"

#include <array>
#include <cstring>

#include "orbel/platform/rt/codepage.hpp"
#include "platform/display/palette.hpp"

namespace orb::display {

namespace {

constexpr const char* kSyncBegin = "\x1b[?2026h";
constexpr const char* kSyncEnd = "\x1b[?2026l";
constexpr int kBlinkingBlock = 1, kBlinkingUnderline = 3;  // DECSCUSR shapes

// The UTF-8 form of every glyph, made once: a frame may draw thousands.
struct Glyph {
  char bytes[4];
  uint8_t len;
};

const std::array<Glyph, 256>& glyphTable() {
  static const auto table = [] {
    std::array<Glyph, 256> t{};
    for (int i = 0; i < 256; ++i) {
      std::string s;
      rt::appendUtf8(s, rt::glyphOf(static_cast<uint8_t>(i)));  // 0 is a blank: no control codes
      std::memcpy(t[i].bytes, s.data(), s.size());
      t[i].len = static_cast<uint8_t>(s.size());
    }
    return t;
  }();
  return table;
}

void appendGlyph(std::string& out, uint8_t ch) {
  const Glyph& g = glyphTable()[ch];
  out.append(g.bytes, g.len);
}

// CSI n f, with n left out where it is 1 (the default).
std::string csiN(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

std::string cup(int row, int col) {
  if (row == 0 && col == 0) return "\x1b[H";
  std::string s = "\x1b[";
  s += std::to_string(row + 1);
  if (col > 0) {
    s += ';';
    s += std::to_string(col + 1);
  }
  s += 'H';
  return s;
}

const std::string& shorter(const std::string& a, const std::string& b) { return b.size() < a.size() ? b : a; }

}  // namespace

ColorDepth colorDepthFrom(const char* colorterm) {
  if (!colorterm) return ColorDepth::Ansi16;
  const std::string v = colorterm;
  return v == "truecolor" || v == "24bit" ? ColorDepth::TrueColor : ColorDepth::Ansi16;
}

CellStyle styleOf(uint8_t attr, bool mono, bool blink) {
  const bool high = attr & 0x80;
  CellStyle s;
  s.blink = blink && high;
  if (!mono) {
    s.fg = attr & 0x0F;
    s.bg = static_cast<uint8_t>((attr >> 4) & (blink ? 0x07 : 0x0F));
    return s;
  }
  const int fore = attr & 0x07, back = (attr >> 4) & 0x07;
  if (fore == 0 && back == 7) {  // reverse video
    s.fg = 0;
    s.bg = !blink && high ? 15 : 7;
  } else if (fore == 0 && back == 0) {  // not shown
    s.fg = s.bg = 0;
  } else {
    s.fg = (attr & 0x08) ? 15 : 7;
    s.bg = 0;
    s.underline = fore == 1;
  }
  return s;
}

std::string cursorMove(int fromRow, int fromCol, int row, int col) {
  std::string best = cup(row, col);
  if (fromRow < 0 || fromCol < 0) return best;
  std::string vertical;
  if (row > fromRow) vertical = csiN(row - fromRow, 'B');
  if (row < fromRow) vertical = csiN(fromRow - row, 'A');
  std::string horizontal;
  if (col == 0 && fromCol != 0) {
    horizontal = "\r";
  } else if (col != fromCol) {
    const std::string relative = col > fromCol ? csiN(col - fromCol, 'C') : csiN(fromCol - col, 'D');
    horizontal = shorter(relative, csiN(col + 1, 'G'));
  }
  return shorter(best, vertical + horizontal);
}

std::string TerminalRenderer::render(const machine::Frame& f) {
  if (!f.cells || f.rows <= 0 || f.cols <= 0) return {};
  std::string out;
  const bool full = full_ || f.rows != rows_ || f.cols != cols_;
  if (full) startFull(out, f);
  full_ = false;
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < cols_; ++col) {
      const uint8_t* cell = f.cells + 2 * (row * cols_ + col);
      const Shown s{cell[0], styleOf(cell[1], f.mono, f.blink)};
      if (full || !(shown_[row * cols_ + col] == s)) drawCell(out, row, col, s);
    }
  }
  placeCursor(out, f);
  if (out.empty()) return out;
  return kSyncBegin + out + kSyncEnd;
}

void TerminalRenderer::startFull(std::string& out, const machine::Frame& f) {
  rows_ = f.rows;
  cols_ = f.cols;
  shown_.assign(static_cast<size_t>(rows_ * cols_), Shown{});
  out += "\x1b[0m\x1b[2J";  // also clears whatever lies beyond the virtual screen
  pen_.reset();
  curRow_ = curCol_ = -1;
  cursorOn_.reset();
  shape_ = -1;
}

void TerminalRenderer::drawCell(std::string& out, int row, int col, const Shown& s) {
  reach(out, row, col);
  setPen(out, s.style);
  appendGlyph(out, s.ch);
  shown_[row * cols_ + col] = s;
  // After the last column the terminal may wrap or not (its width may be
  // larger): the position is not known.
  if (col + 1 < cols_)
    curCol_ = col + 1;
  else
    curRow_ = curCol_ = -1;
}

void TerminalRenderer::reach(std::string& out, int row, int col) {
  if (curRow_ == row && curCol_ == col) return;
  const std::string move = cursorMove(curRow_, curCol_, row, col);
  const auto fill = gapFill(row, col, move.size());
  out += fill ? *fill : move;
  curRow_ = row;
  curCol_ = col;
}

// A short gap of unchanged cells in the current colours is cheaper to write
// again than to jump over: the cells up to col, when shorter than limit.
std::optional<std::string> TerminalRenderer::gapFill(int row, int col, size_t limit) const {
  if (!pen_ || curRow_ != row || curCol_ < 0 || curCol_ >= col) return std::nullopt;
  std::string fill;
  for (int c = curCol_; c < col; ++c) {
    const Shown& t = shown_[row * cols_ + c];
    if (!(t.style == *pen_)) return std::nullopt;
    appendGlyph(fill, t.ch);
    if (fill.size() >= limit) return std::nullopt;
  }
  return fill;
}

void TerminalRenderer::setPen(std::string& out, const CellStyle& s) {
  if (pen_ && *pen_ == s) return;
  // Unknown colours: reset everything first, then set what differs from the reset.
  const bool all = !pen_;
  const CellStyle old = pen_.value_or(CellStyle{});
  std::string params = all ? "0" : "";
  if (all || s.fg != old.fg) appendColor(params, s.fg, false);
  if (all || s.bg != old.bg) appendColor(params, s.bg, true);
  if (s.blink != (!all && old.blink)) params += s.blink ? ";5" : ";25";
  if (s.underline != (!all && old.underline)) params += s.underline ? ";4" : ";24";
  if (params[0] == ';') params.erase(0, 1);
  out += "\x1b[" + params + "m";
  pen_ = s;
}

void TerminalRenderer::appendColor(std::string& out, int vga, bool background) const {
  if (!out.empty()) out += ';';
  if (depth_ == ColorDepth::TrueColor) {
    const Rgb c = vgaRgb(vga);
    out += background ? "48;2;" : "38;2;";
    out += std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b);
    return;
  }
  const int a = ansiColor(vga);
  out += std::to_string((a < 8 ? 30 : 90) + (background ? 10 : 0) + (a & 7));
}

void TerminalRenderer::placeCursor(std::string& out, const machine::Frame& f) {
  const bool visible =
      f.cursorVisible && f.cursorRow >= 0 && f.cursorRow < rows_ && f.cursorCol >= 0 && f.cursorCol < cols_;
  if (visible) {
    reach(out, f.cursorRow, f.cursorCol);
    // A cursor over more than a quarter of the cell (insert mode's half
    // block, the full block) shows as a block, the usual low one as a line.
    const int lines = f.cursorEnd - f.cursorStart + 1;
    const int shape = lines * 4 > f.charHeight ? kBlinkingBlock : kBlinkingUnderline;
    if (shape != shape_) out += "\x1b[" + std::to_string(shape) + " q";
    shape_ = shape;
  }
  if (cursorOn_ != visible) out += visible ? "\x1b[?25h" : "\x1b[?25l";
  cursorOn_ = visible;
}

}  // namespace orb::display
