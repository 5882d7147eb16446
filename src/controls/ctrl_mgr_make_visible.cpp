#include "orbel/controls/control.hpp"
#include "orbel/controls/ctrl_mgr.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

namespace {

// How far the view must move so that [first, last] lies in [top, bottom].
int shiftInto(int first, int last, int top, int bottom) {
  if (first < top) return first - top;
  if (last > bottom) return last - bottom;
  return 0;
}

}  // namespace

void MAKEVISIBL(const TControl& oCtrl, ParentWindow& oWnd) {
  const WindowStatus status = oWnd.nStatus();
  if (status != WindowStatus::kMaximized && status != WindowStatus::kNormal) return;
  const std::array<int, 2>& origin = oWnd.startCoor();
  const int dRow = shiftInto(oCtrl.nTop, oCtrl.nBottom, origin[0], origin[0] + oWnd.ViewHeight() - 1);
  const int dCol = shiftInto(oCtrl.nLeft, oCtrl.nRight, origin[1], origin[1] + oWnd.ViewWidth() - 1);
  if (dRow != 0 || dCol != 0) oWnd.ScrollImage(dRow, dCol);
}

}  // namespace orb
