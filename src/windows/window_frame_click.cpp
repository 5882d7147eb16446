// The mouse on a window's frame: the close box, the title bar and its
// buttons, the resize corner, the scroll bars, the menu bar; and on an icon,
// whose click opens its close menu, double click restores the window and
// drag moves it.
#include <optional>
#include <string_view>

#include "engine/registry.hpp"
#include "orbel/app/event.hpp"
#include "orbel/controls/scroll_bar.hpp"
#include "orbel/menus/item_menu.hpp"
#include "orbel/menus/menu_mgr.hpp"
#include "orbel/objects/send.hpp"
#include "orbel/windows/window.hpp"
#include "windows/input_wait.hpp"
#include "windows/window_frame.hpp"

namespace orb {

namespace {

struct IconFlags {
  bool pressed = false;     // a press landed on an icon and nothing has ended it
  bool menuClosed = false;  // the last press closed an icon's open menu
};

IconFlags& iconFlags() {
  static IconFlags flags;
  return flags;
}

void send(TWindow& w, int code) { w.Message(makeEvent(event_type::kWindow, w.value(), code)); }

rt::Value askBar(const TWindow& w, std::string_view message, const rt::Array& aEvent) {
  return objects::send(rt::Value(w.oBtnBarMgr), message, {rt::Value(aEvent)});
}

struct FramePoint {
  int row, col, w, h;  // window-relative position; right - left, bottom - top
};

// Keys to the controls again, when the menu had them.
void controlsTakeKeys(TWindow& w) {
  if (w.menuHasFocus()) w.ToggleMenuCtrl();
}

// The menu bar, the button bar and, while the menu has the keyboard, any
// open pull-down. Empty: not theirs.
std::optional<bool> barsClick(TWindow& w, const rt::Array& aEvent, int code) {
  if (code == MS_PRESSED) {
    if (w.oMenuMgr->IsOver(aEvent)) {
      if (!w.menuHasFocus()) w.ToggleMenuCtrl();
      return w.oMenuMgr->Click(aEvent);
    }
    controlsTakeKeys(w);
    if (w.oBtnBarMgr && rt::isTrue(askBar(w, "IsOver", aEvent))) return rt::isTrue(askBar(w, "Click", aEvent));
  } else if (w.oBtnBarMgr && rt::isTrue(objects::getVar(rt::Value(w.oBtnBarMgr), "lTrapping"))) {
    askBar(w, "Click", aEvent);
    return true;
  }
  if (w.menuHasFocus()) return w.oMenuMgr->Click(aEvent);
  return std::nullopt;
}

bool scrollBarClick(TWindow& w, TScrollBar* sb, const rt::Array& aEvent, int code) {
  if (!sb || !(sb->lTrapping || (code == MS_PRESSED && sb->IsOver(aEvent)))) return false;
  VWSETOUT(w.nHandle(), true);
  sb->Click(aEvent);
  VWSETOUT(w.nHandle());
  return true;
}

// Buttons act on the release, the rest of the title bar drags on the press.
bool titleClick(TWindow& w, const FramePoint& p, int code) {
  const bool bothButtons = w.lMinimize() && w.lMaximize();
  if (bothButtons && (p.col == p.w - 3 || p.col == p.w - 2)) {
    if (code == MS_RELEASED) send(w, WND_MINIMIZE);
  } else if (p.col == p.w - 1 || p.col == p.w) {
    if (code == MS_RELEASED && w.lMaximize())
      send(w, w.nStatus() == WindowStatus::kMaximized ? WND_RESTORE : WND_MAXIMIZE);
    else if (code == MS_RELEASED && w.lMinimize()) send(w, WND_MINIMIZE);
  } else if (code == MS_PRESSED) {
    w.Drag();
  }
  return true;
}

bool frameClick(TWindow& w, const rt::Array& aEvent) {
  int row = 0, col = 0;
  if (!mouseCell(aEvent, row, col)) return false;
  const engine::Rect a = w.area();
  const rt::Array& data = eventData(aEvent).asArray();
  (*data)[1] = row - a.top;
  (*data)[2] = col - a.left;
  const FramePoint p{row - a.top, col - a.left, a.right - a.left, a.bottom - a.top};
  const int code = eventCode(aEvent);

  if (code == MS_DOUBLE && p.row == 0 && (p.col == 0 || p.col == 1)) {
    awaitRelease();
    controlsTakeKeys(w);
    send(w, WND_CLOSE);
    return true;
  }
  if (const auto handled = barsClick(w, aEvent, code)) return *handled;
  if (scrollBarClick(w, w.sbVert.get(), aEvent, code) || scrollBarClick(w, w.sbHorz.get(), aEvent, code)) return true;
  if (mouseButton(data) != 1) return false;
  if (p.row == 0) return titleClick(w, p, code);
  if (code == MS_PRESSED && p.row == p.h && (p.col == p.w - 1 || p.col == p.w) &&
      w.nStatus() == WindowStatus::kNormal && w.lResize()) {
    send(w, WND_RESIZE);
    return true;
  }
  return false;
}

void iconPress(TWindow& w, const rt::Array& aEvent, bool onIcon) {
  IconFlags& flags = iconFlags();
  int row = 0, col = 0;
  mouseCell(aEvent, row, col);
  if (w.lMnuCloseOpen) {
    const auto box = closeBox(w);
    if (box && box->IsOverChildren(row, col)) {
      MENUCLICK(w, aEvent);
    } else {
      closeCloseMenu(w);
      flags.menuClosed = true;
    }
  } else if (onIcon) {
    flags.pressed = true;
    flags.menuClosed = false;
  }
}

void iconRelease(TWindow& w, const rt::Array& aEvent, bool onIcon) {
  IconFlags& flags = iconFlags();
  if (w.lMnuCloseOpen) {
    MENUCLICK(w, aEvent);
  } else if (flags.pressed && onIcon) {
    openCloseMenu(w);
    flags.menuClosed = false;
  }
  flags.pressed = false;
}

// Coordinates stay those of the screen.
bool iconClick(TWindow& w, const rt::Array& aEvent) {
  IconFlags& flags = iconFlags();
  const bool onIcon = w.BoxIsOver(aEvent);
  if (!(flags.pressed || w.lMnuCloseOpen || flags.menuClosed || onIcon)) return false;
  switch (eventCode(aEvent)) {
    case MS_DOUBLE:
      if (!onIcon) break;
      if (w.lMnuCloseOpen) closeCloseMenu(w);
      send(w, WND_RESTORE);
      flags.pressed = false;
      break;
    case MS_PRESSED: iconPress(w, aEvent, onIcon); break;
    case MS_DRAG:
      if (w.lMnuCloseOpen) {
        MENUCLICK(w, aEvent);
      } else if (flags.pressed || flags.menuClosed) {
        w.Drag();
        flags.pressed = false;
      }
      break;
    case MS_RELEASED: iconRelease(w, aEvent, onIcon); break;
    default: break;
  }
  return true;
}

}  // namespace

void resetIconFlags() { iconFlags() = {}; }

bool TWindow::BoxIsOver(const rt::Array& aEvent) const {
  int row = 0, col = 0;
  if (!mouseCell(aEvent, row, col)) return false;
  const engine::Rect a = area();
  if (nStatus_ == WindowStatus::kMinimized) return a.contains(row, col);
  const bool onRow = (row == a.top || row == a.bottom) && col >= a.left && col <= a.right;
  const bool onColumn =
      (col == a.left || col == a.right || (lResize_ && col == a.right - 1)) && row >= a.top && row <= a.bottom;
  return onRow || onColumn;
}

bool BOXCLICK(TWindow& oWnd, const rt::Array& aEvent) {
  if (!oWnd.oMenuMgr) return false;
  if (!eventData(aEvent).isArray()) return false;
  return oWnd.nStatus() == WindowStatus::kMinimized ? iconClick(oWnd, aEvent) : frameClick(oWnd, aEvent);
}

}  // namespace orb
