// Video memory to terminal output. The renderer remembers what the terminal
// shows and turns each frame into the bytes that bring it up to date: only
// the cells that changed, with the shortest cursor moves and colour changes,
// inside a synchronized update, then the hardware cursor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/machine.hpp"

namespace orb::display {

enum class ColorDepth : uint8_t { Ansi16, TrueColor };

// The colours a terminal offers, from its COLORTERM variable (may be null).
ColorDepth colorDepthFrom(const char* colorterm);

// How a cell looks: VGA colours 0..15 and the attributes a terminal has.
struct CellStyle {
  uint8_t fg = 7, bg = 0;
  bool blink = false, underline = false;
  bool operator==(const CellStyle&) const = default;
};

// An attribute byte as the adapter shows it: colour, or the monochrome
// attributes (01h underlined, 08h intense, 70h reverse, 00h blank); bit 7
// blinks while blinking is on, else it brightens the background.
CellStyle styleOf(uint8_t attr, bool mono, bool blink);

// The shortest bytes that move the cursor from (fromRow, fromCol) to
// (row, col), 0-based; a negative fromRow or fromCol means not known.
std::string cursorMove(int fromRow, int fromCol, int row, int col);

class TerminalRenderer {
 public:
  explicit TerminalRenderer(ColorDepth depth) : depth_(depth) {}

  // The bytes that make the terminal show frame; empty when nothing changed.
  std::string render(const machine::Frame& frame);
  // The next render clears and draws everything (first frame, resize,
  // something else drawn over the screen).
  void invalidate() { full_ = true; }

 private:
  struct Shown {
    uint8_t ch = 0;
    CellStyle style;
    bool operator==(const Shown&) const = default;
  };

  void startFull(std::string& out, const machine::Frame& f);
  void drawCell(std::string& out, int row, int col, const Shown& s);
  void reach(std::string& out, int row, int col);
  std::optional<std::string> gapFill(int row, int col, size_t limit) const;
  void setPen(std::string& out, const CellStyle& s);
  void appendColor(std::string& out, int vga, bool background) const;
  void placeCursor(std::string& out, const machine::Frame& f);

  ColorDepth depth_;
  bool full_ = true;
  int rows_ = 0, cols_ = 0;
  std::vector<Shown> shown_;       // what the terminal shows, row by row
  std::optional<CellStyle> pen_;   // the terminal's current colours; unknown at first
  int curRow_ = -1, curCol_ = -1;  // the terminal's cursor; -1 when not known
  std::optional<bool> cursorOn_;
  int shape_ = -1;  // the cursor shape last sent (DECSCUSR)
};

}  // namespace orb::display
