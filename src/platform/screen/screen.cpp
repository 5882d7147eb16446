#include "orbel/platform/screen/screen.hpp"

#include "platform/display/display.hpp"
#include "platform/machine/machine.hpp"

namespace orb::screen {

namespace {
struct State {
  int batch = 0;
  bool bell = false;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

bool setMode(int rows, int cols) { return terminal().setMode(rows, cols); }
int maxRow() { return terminal().maxRow(); }
int maxCol() { return terminal().maxCol(); }

void setPos(int row, int col) { terminal().setPos(row, col); }
void devPos(int row, int col) { terminal().setPos(row, col); }
int row() {
  int r = 0, c = 0;
  terminal().getPos(r, c);
  return r;
}
int col() {
  int r = 0, c = 0;
  terminal().getPos(r, c);
  return c;
}

int setCursor(std::optional<int> shape) {
  const int previous = terminal().cursorShape();
  if (shape) terminal().setCursorShape(*shape);
  return previous;
}

void dispOut(std::string_view text) { terminal().write(text); }
void dispOut(std::string_view text, uint8_t attr) { terminal().writeAttr(text, attr); }
void dispOutAt(int row, int col, std::string_view text) { terminal().writeAt(row, col, text); }
void dispOutAt(int row, int col, std::string_view text, uint8_t attr) {
  terminal().setPos(row, col);
  terminal().writeAttr(text, attr);
}
void devOut(std::string_view text, std::string_view colourPair) {
  if (colourPair.empty()) terminal().write(text);
  else terminal().writeAttr(text, colourToAttr(colourPair));
}
void qqOut(std::string_view text) { terminal().teletype(text); }
void qOut(std::string_view text) {
  terminal().teletype("\r\n");
  terminal().teletype(text);
}
void repeatChar(int row, int col, char ch, int count) { terminal().repeatChar(row, col, ch, count); }

void scroll(int top, int left, int bottom, int right, int rows, int cols) {
  terminal().scroll(top, left, bottom, right, rows, cols);
}
void cls() {
  terminal().scroll(0, 0, maxRow(), maxCol(), 0, 0);
  terminal().setPos(0, 0);
}
void dispBox(int top, int left, int bottom, int right, std::string_view frame, int attr) {
  terminal().box(top, left, bottom, right, frame, attr);
}
void dispBoxDouble(int top, int left, int bottom, int right, int attr) {
  terminal().box(top, left, bottom, right, kDoubleBox, attr);
}
std::string saveScreen(int top, int left, int bottom, int right) {
  return terminal().saveRegion(top, left, bottom, right);
}
void restScreen(int top, int left, int bottom, int right, std::string_view cells) {
  terminal().restoreRegion(top, left, bottom, right, cells);
}

void dispBegin() {
  if (state().batch++ == 0) display::holdFrames(true);
}
void dispEnd() {
  if (state().batch == 0) return;
  if (--state().batch == 0) display::holdFrames(false);
}
int dispCount() { return state().batch; }

bool setBlink(std::optional<bool> on) {
  auto& m = machine::pc();
  const bool previous = m.vga().blinkEnabled();
  if (on) {
    machine::Regs r;
    r.ax = 0x1003;
    r.bx = *on ? 1 : 0;
    m.int10(r);
  }
  return previous;
}

bool setBell(std::optional<bool> on) {
  const bool previous = state().bell;
  if (on) state().bell = *on;
  return previous;
}

void bell() {
  machine::Regs r;
  r.ax = 0x0E07;
  machine::pc().int10(r);
}

void tone(double hz, double ticks) { machine::pc().tone(hz, ticks); }

}  // namespace orb::screen
