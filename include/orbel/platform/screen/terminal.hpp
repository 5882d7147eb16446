// The terminal operations that all of the run time's screen output reaches.
// The direct terminal writes the whole screen's video memory; the window
// engine installs its own terminal (setTerminal) to redirect the output
// into windows, and gives the direct one back when it stops.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orb::screen {

// Boxes: top-left, top, top-right, right, bottom-right, bottom, bottom-left,
// left, and an optional fill character (code page 850 bytes).
inline constexpr std::string_view kSingleBox = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3";
inline constexpr std::string_view kDoubleBox = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";

class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual bool setMode(int rows, int cols) = 0;
  virtual int maxRow() = 0;
  virtual int maxCol() = 0;
  virtual void setCursorShape(int shape) = 0;
  virtual int cursorShape() = 0;
  virtual void setPos(int row, int col) = 0;
  virtual void getPos(int& row, int& col) = 0;
  virtual void writeAttr(std::string_view text, uint8_t attr) = 0;
  virtual void write(std::string_view text) = 0;  // in the standard colour
  virtual void writeAt(int row, int col, std::string_view text) = 0;
  virtual void teletype(std::string_view text) = 0;
  virtual void repeatChar(int row, int col, char ch, int count) = 0;
  virtual void scroll(int top, int left, int bottom, int right, int rows, int cols) = 0;
  // attr < 0: the standard colour.
  virtual void box(int top, int left, int bottom, int right, std::string_view frame, int attr) = 0;
  // Cells as character, attribute pairs, row by row.
  virtual std::string saveRegion(int top, int left, int bottom, int right) = 0;
  virtual void restoreRegion(int top, int left, int bottom, int right, std::string_view cells) = 0;
};

// The run time's direct output into the machine's video memory.
class DirectTerminal final : public Terminal {
 public:
  bool setMode(int rows, int cols) override;
  int maxRow() override;
  int maxCol() override;
  void setCursorShape(int shape) override;
  int cursorShape() override { return shape_; }
  void setPos(int row, int col) override;
  void getPos(int& row, int& col) override;
  void writeAttr(std::string_view text, uint8_t attr) override;
  void write(std::string_view text) override;
  void writeAt(int row, int col, std::string_view text) override;
  void teletype(std::string_view text) override;
  void repeatChar(int row, int col, char ch, int count) override;
  void scroll(int top, int left, int bottom, int right, int rows, int cols) override;
  void box(int top, int left, int bottom, int right, std::string_view frame, int attr) override;
  std::string saveRegion(int top, int left, int bottom, int right) override;
  void restoreRegion(int top, int left, int bottom, int right, std::string_view cells) override;

 private:
  void putCell(int row, int col, uint8_t ch, uint8_t attr);
  void showCursor();
  int row_ = 0, col_ = 0;
  int shape_ = 1;
};

// The switch point: the terminal that output reaches now.
Terminal& terminal();
// Installs a terminal (nullptr: the direct one again); returns the previous.
Terminal* setTerminal(Terminal* t);
DirectTerminal& directTerminal();

// Cursor shapes of the run time: 0 none, 1 normal, 2 insert (lower half),
// 3 full block, 4 upper half. The scan lines for a character height.
struct ScanLines {
  int start, end;
};
ScanLines cursorScanLines(int shape, int charHeight);

// A box drawn through a terminal's own positioning and writes: the top row
// as corner, sides, corner; middle rows as the two sides, or sides and fill
// when the frame has a ninth character; the bottom row like the top. Nothing
// when right < left; afterwards the position is (top + 1, left + 1).
void drawBox(Terminal& t, int top, int left, int bottom, int right, std::string_view frame, int attr);

// A box frame normalised: fewer than 8 characters become 8 copies of the first.
std::string normaliseFrame(std::string_view frame);

}  // namespace orb::screen
