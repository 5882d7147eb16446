// The engine's terminal: the run time's screen output redirected into the
// current output window while the engine is on, and passed to the direct
// terminal while it is off. VWINIT installs it, VWEND takes it out.
#pragma once

#include "orbel/platform/screen/terminal.hpp"

namespace orb::engine {

class EngineTerminal final : public screen::Terminal {
 public:
  bool setMode(int rows, int cols) override;
  int maxRow() override;
  int maxCol() override;
  void setCursorShape(int shape) override;
  int cursorShape() override;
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
};

EngineTerminal& engineTerminal();

}  // namespace orb::engine
