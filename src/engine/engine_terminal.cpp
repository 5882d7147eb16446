/*
 * Routes each terminal call either to the direct terminal, while the engine is off, or to the
 * current window's client image and the window output functions, while it is on. The choice is
 * made anew on each call, so switching the engine takes effect at once. The composite writes set
 * the position and then write through the same object, which sends both steps through that choice.
 * Region saving and restoring work on the image cells themselves.
 */
#include "engine/engine_terminal.hpp"

#include <algorithm>

#include "engine/cursor.hpp"
#include "engine/engine_state.hpp"
#include "engine/window_output.hpp"
#include "orbel/platform/screen/colour.hpp"

namespace orb::engine {

namespace {

screen::DirectTerminal& direct() { return screen::directTerminal(); }

// Cells outside the client image are cut off, possibly leaving an empty rectangle, which callers
// test for. Asking for the image also marks the frame image's client copy stale, even for a mere
// save.
Rect clampedToClient(int top, int left, int bottom, int right) {
  return intersect(Rect{top, left, bottom, right}, clientImage().bounds());
}

}  // namespace

EngineTerminal& engineTerminal() {
  static EngineTerminal t;
  return t;
}

bool EngineTerminal::setMode(int rows, int cols) {
  if (!engineOn()) return direct().setMode(rows, cols);
  return changeMode(rows);
}

// The limits are those of the window's image, not of its visible part: an image of 50 rows gives
// 49.
int EngineTerminal::maxRow() { return engineOn() ? state().current->imageRows() - 1 : direct().maxRow(); }
int EngineTerminal::maxCol() { return engineOn() ? state().current->imageCols() - 1 : direct().maxCol(); }

void EngineTerminal::setCursorShape(int shape) {
  if (!engineOn()) return direct().setCursorShape(shape);
  // During frame output the request is dropped and the window keeps its stored shape.
  if (state().frameOutput) return;
  state().current->cursorShape = std::clamp(shape, 0, 4);
  // Forced, because a cursor that is already shown would otherwise keep its old shape.
  updateCursor(true);
}

int EngineTerminal::cursorShape() { return engineOn() ? state().current->cursorShape : direct().cursorShape(); }

void EngineTerminal::setPos(int row, int col) {
  if (!engineOn()) return direct().setPos(row, col);
  setOutputPos(row, col);
}

void EngineTerminal::getPos(int& row, int& col) {
  if (!engineOn()) return direct().getPos(row, col);
  outputPos(row, col);
}

void EngineTerminal::writeAttr(std::string_view text, uint8_t attr) {
  if (!engineOn()) return direct().writeAttr(text, attr);
  writeText(text, attr);
}

void EngineTerminal::write(std::string_view text) { writeAttr(text, screen::standardAttr()); }

void EngineTerminal::writeAt(int row, int col, std::string_view text) {
  setPos(row, col);
  write(text);
}

void EngineTerminal::teletype(std::string_view text) {
  if (!engineOn()) return direct().teletype(text);
  teletypeText(text);
}

void EngineTerminal::repeatChar(int row, int col, char ch, int count) {
  setPos(row, col);
  // A negative count must become 0 before the cast, which would turn it into a huge length. The
  // position has moved by then in either case.
  write(std::string(static_cast<size_t>(std::max(0, count)), ch));
}

void EngineTerminal::scroll(int top, int left, int bottom, int right, int rows, int cols) {
  if (!engineOn()) return direct().scroll(top, left, bottom, right, rows, cols);
  scrollTarget(Rect{top, left, bottom, right}, rows, cols);
}

void EngineTerminal::box(int top, int left, int bottom, int right, std::string_view frame, int attr) {
  if (!engineOn()) return direct().box(top, left, bottom, right, frame, attr);
  // The box is drawn through this terminal, so its output lands in the window.
  screen::drawBox(*this, top, left, bottom, right, frame, attr);
}

std::string EngineTerminal::saveRegion(int top, int left, int bottom, int right) {
  if (!engineOn()) return direct().saveRegion(top, left, bottom, right);
  const Rect r = clampedToClient(top, left, bottom, right);
  if (r.empty()) return {};
  // Two bytes a cell, row after row without gaps: 2 rows of 10 columns give 40 bytes.
  std::string cells(static_cast<size_t>(r.rows()) * static_cast<size_t>(r.cols()) * 2, '\0');
  const Image buffer{reinterpret_cast<uint8_t*>(cells.data()), r.rows(), r.cols()};
  copyCells(clientImage(), r.top, r.left, buffer, 0, 0, r.rows(), r.cols());
  return cells;
}

void EngineTerminal::restoreRegion(int top, int left, int bottom, int right, std::string_view cells) {
  if (!engineOn()) return direct().restoreRegion(top, left, bottom, right, cells);
  const Rect r = clampedToClient(top, left, bottom, right);
  if (r.empty()) return;
  const Image img = clientImage();
  // The bytes are taken in the order of the clipped rectangle, the layout saveRegion gives for the
  // same coordinates and image size. A short string leaves the remaining cells as they were, and
  // an odd last byte is ignored: 5 bytes fill two cells.
  size_t at = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right && at + 1 < cells.size(); ++col, at += 2) {
      uint8_t* cell = img.at(row, col);
      cell[0] = static_cast<uint8_t>(cells[at]);
      cell[1] = static_cast<uint8_t>(cells[at + 1]);
    }
  showImageRect(r, false);
}

}  // namespace orb::engine
