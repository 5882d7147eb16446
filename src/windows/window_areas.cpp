// A window's areas and what follows from them: the view origin, the
// visible client size, the frame colours, and the conversion of mouse
// positions between the screen and the client image.
#include "engine/registry.hpp"
#include "engine/repaint.hpp"
#include "orbel/menus/menu_mgr.hpp"
#include "orbel/windows/window.hpp"

namespace orb {

engine::Rect TWindow::area() const {
  const bool inArea = nStatus_ != WindowStatus::kClosed && nStatus_ != WindowStatus::kOpening;
  return aWndArea[areaSlot(inArea ? nStatus_ : WindowStatus::kNormal)];
}

std::array<int, 2>& TWindow::startCoor() { return anStartCoor[nStatus_ == WindowStatus::kMaximized ? 0 : 1]; }

const std::array<int, 2>& TWindow::startCoor() const {
  return anStartCoor[nStatus_ == WindowStatus::kMaximized ? 0 : 1];
}

int TWindow::ViewWidth() const {
  const engine::Rect a = area();
  return a.right - a.left - anBorder_[1] - anBorder_[3] + 1;
}

int TWindow::ViewHeight() const {
  const engine::Rect a = area();
  const int menuRows = oMenuMgr ? oMenuMgr->Height(ViewWidth()) : anBorder_[0] - 1;
  return a.bottom - a.top - menuRows - (oBtnBarMgr ? 1 : 0) - anBorder_[2];
}

int TWindow::frameColour() const { return color(lFocused_ ? wnd_colour::kFrameFocused : wnd_colour::kFrame); }
int TWindow::titleColour() const { return color(lFocused_ ? wnd_colour::kTitleFocused : wnd_colour::kTitle); }

namespace {

rt::Value& mouseAt(const rt::Array& aMouse, size_t i) {
  if (aMouse->size() <= i) aMouse->resize(i + 1);
  return (*aMouse)[i];
}

int numberOr(const rt::Value& v, int fallback) { return v.isNumber() ? static_cast<int>(v.asNumber()) : fallback; }

}  // namespace

void TWindow::Abs2Rel(const rt::Array& aMouse) const {
  if (!aMouse) return;
  rt::Value& row = mouseAt(aMouse, 1);
  rt::Value& col = mouseAt(aMouse, 2);
  const int r = numberOr(row, -1), c = numberOr(col, -1);
  const engine::Rect a = area();
  const engine::Rect client{a.top + anBorder_[0], a.left + anBorder_[1], a.bottom - anBorder_[2],
                            a.right - anBorder_[3]};
  if (!client.contains(r, c)) {
    row = -1, col = -1;
    return;
  }
  row = r - client.top + startCoor()[0];
  col = c - client.left + startCoor()[1];
}

void TWindow::Rel2Abs(const rt::Array& aMouse) const {
  if (!aMouse) return;
  rt::Value& row = mouseAt(aMouse, 1);
  rt::Value& col = mouseAt(aMouse, 2);
  const engine::Rect a = area();
  row = numberOr(row, 0) + a.top + anBorder_[0] - startCoor()[0];
  col = numberOr(col, 0) + a.left + anBorder_[1] - startCoor()[1];
}

void SCROLL(TWindow& oWnd) {
  const WindowStatus status = oWnd.nStatus();
  if (status != WindowStatus::kMaximized && status != WindowStatus::kNormal) return;
  VWSCROLLIM(oWnd.startCoor()[0], oWnd.startCoor()[1], oWnd.nHandle(), status);
  if (VWSETOUT() == oWnd.nHandle()) {
    VWREFIM();
    return;
  }
  const engine::Rect a = oWnd.area();
  const auto& b = oWnd.anBorder();
  VWREPAREA(a.top + b[0], a.left + b[1], a.bottom - b[2], a.right - b[3]);
}

}  // namespace orb
