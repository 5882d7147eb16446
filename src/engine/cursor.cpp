/*
 * Places and shapes the hardware cursor through video BIOS calls. The current window's text cursor
 * is turned into a screen cell, and a cell outside the visible client zone switches the cursor
 * off. The shared cursorShown flag spares the shape call while the cursor stays on.
 */
#include "engine/cursor.hpp"

#include <cstdint>

#include "engine/engine_state.hpp"
#include "orbel/platform/screen/terminal.hpp"
#include "platform/machine/machine.hpp"

namespace orb::engine {

namespace {

void setShape(int shape) {
  const auto lines = screen::cursorScanLines(shape, machine::pc().charHeight());
  machine::Regs r;
  r.ax = 0x0100;
  r.cx = static_cast<uint16_t>((lines.start << 8) | lines.end);
  machine::pc().int10(r);
}

void moveTo(int row, int col) {
  machine::Regs r;
  r.ax = 0x0200;
  r.dx = static_cast<uint16_t>((row << 8) | col);
  machine::pc().int10(r);
}

}  // namespace

void updateCursor(bool force) {
  auto& s = state();
  const WindowEntry* w = s.current;
  if (!w || w != s.top || w->hidden()) return;
  const Rect zone = w->clientZone();
  const View& v = w->currentView();
  // A client zone starting at screen row 5, scrolled to origin row 10, puts cursor row 12 at 5 -
  // 10 + 12 = 7.
  const int row = zone.top - v.originRow + w->cursorRow, col = zone.left - v.originCol + w->cursorCol;
  if (w->minimised() || !intersect(zone, screenRect()).contains(row, col)) {
    setShape(0);
    s.cursorShown = false;
    return;
  }
  if (s.batchDepth == 0) moveTo(row, col);
  if (!s.cursorShown || force) setShape(w->cursorShape);
  s.cursorShown = true;
}

}  // namespace orb::engine
