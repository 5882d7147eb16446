// Status and areas of windows, hit tests, coordinate conversions.
#include "engine/engine_state.hpp"
#include "engine/hit_test.hpp"
#include "engine/registry.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb {

using namespace engine;

namespace {

bool validStatus(int s) { return isWindowStatus(s) && s != statusNumber(WindowStatus::kClosed); }

// Screen position of window cell (0, 0) of the current output window's target.
bool windowOrigin(int& row, int& col) {
  const auto& s = state();
  if (!s.current || s.current->hidden()) return false;
  const Rect& a = s.current->shownArea();
  if (s.frameOutput) {
    row = a.top, col = a.left;
    return true;
  }
  const View& v = s.current->currentView();
  row = a.top + s.current->border.top - v.originRow;
  col = a.left + s.current->border.left - v.originCol;
  return true;
}

bool convert(int& row, int& col, int sign) {
  int r0 = 0, c0 = 0;
  if (!windowOrigin(r0, c0)) return false;
  row += sign * r0;
  col += sign * c0;
  return true;
}

bool convertArray(const rt::Array& pos, int sign, const char* operation) {
  if (!pos || pos->size() < 2 || !(*pos)[0].isNumber() || !(*pos)[1].isNumber()) {
    rt::argumentError(operation, {pos});
    return false;
  }
  int row = static_cast<int>((*pos)[0].asNumber()), col = static_cast<int>((*pos)[1].asNumber());
  if (!convert(row, col, sign)) return false;
  (*pos)[0] = rt::Value(row);
  (*pos)[1] = rt::Value(col);
  return true;
}

}  // namespace

bool VWCHGSTAT(int nHandle, int nStatus) {
  if (!validStatus(nStatus)) {
    rt::argumentError("VWCHGSTAT", {nHandle, nStatus});
    return false;
  }
  WindowEntry* e = findEntry(nHandle);
  if (!e || e->isDesktop()) return false;
  e->status = static_cast<WindowStatus>(nStatus);
  shapeChanged();
  return true;
}

bool VWCHGAREA(int nHandle, int nStatus, int nTop, int nLeft, int nBottom, int nRight) {
  if (nStatus < 1 || nStatus > 3) {
    rt::argumentError("VWCHGAREA", {nHandle, nStatus});
    return false;
  }
  WindowEntry* e = findEntry(nHandle);
  if (!e || e->isDesktop()) return false;
  e->frameBlock->area[static_cast<size_t>(nStatus - 1)] = Rect{nTop, nLeft, nBottom, nRight};
  if (nStatus == 2) e->fitNormalView();
  shapeChanged();
  forgetClientCopy(*e);
  return true;
}

bool VWBORDER(int nHandle, int nTop, int nLeft, int nBottom, int nRight) {
  if (nTop < 0 || nLeft < 0 || nBottom < 0 || nRight < 0) {
    rt::argumentError("VWBORDER", {nHandle, nTop, nLeft, nBottom, nRight});
    return false;
  }
  WindowEntry* e = findEntry(nHandle);
  if (!e || e->isDesktop()) return false;
  e->border = Border{nTop, nLeft, nBottom, nRight};
  e->fitNormalView();
  forgetClientCopy(*e);
  return true;
}

int VWOVERWHO(int nRow, int nCol) {
  const WindowEntry* top = state().top;
  if (!top) return 0;
  if (overOpenArea(nRow, nCol, false)) return top->handle;
  for (const WindowEntry* e = top; e; e = e->next)
    if (!e->hidden() && e->shownArea().contains(nRow, nCol)) return e->handle;
  return 0;
}

bool VWCELLVIS(int nRow, int nCol) { return cellVisible(nRow, nCol); }

bool VWSCR2WND(int& nRow, int& nCol) { return convert(nRow, nCol, -1); }
bool VWSCR2WND(const rt::Array& aPos) { return convertArray(aPos, -1, "VWSCR2WND"); }
bool VWWND2SCR(int& nRow, int& nCol) { return convert(nRow, nCol, 1); }
bool VWWND2SCR(const rt::Array& aPos) { return convertArray(aPos, 1, "VWWND2SCR"); }

}  // namespace orb
