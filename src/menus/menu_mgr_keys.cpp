// The menu's keys: moving along the bar and through the pull-downs,
// opening, closing and firing.
#include "menus/horz_menu_lbl.hpp"
#include "menus/menu_output.hpp"
#include "menus/menu_window.hpp"
#include "orbel/app/event.hpp"
#include "orbel/controls/item.hpp"
#include "orbel/menus/menu_mgr.hpp"
#include "orbel/platform/machine/keycodes.hpp"

namespace orb {

namespace {

bool isNavigationKey(int key) {
  switch (key) {
    case keys::kLeft:
    case keys::kRight:
    case keys::kEsc:
    case keys::kEnter:
    case keys::kDown:
    case keys::kUp:
    case keys::kHome:
    case keys::kEnd: return true;
    default: return false;
  }
}

}  // namespace

bool TMenuMgr::KeyPressed(const rt::Array& aEvent) {
  const int key = eventKey(aEvent);
  if (key == 0 || aitmmnuWnd.empty()) return false;
  keepSelectionOnTheBar();
  if (!isNavigationKey(key)) return otherKey(aEvent);
  if (key == keys::kLeft || key == keys::kRight) {
    barStep(key == keys::kLeft ? -1 : 1);
  } else if (key == keys::kEsc) {
    escape();
  } else if (itmmnuSelect) {
    pullDownKey(key);
  } else {
    barKey(key);
  }
  return true;
}

// Left and Right wrap around the bar. Once a pull-down was opened, moving
// on opens the pull-down of every bar item reached that has one.
void TMenuMgr::barStep(int direction) {
  const int n = barCount();
  const int next = direction < 0 ? (nSelect > 1 ? nSelect - 1 : n) : (nSelect < n ? nSelect + 1 : 1);
  if (nLevel == 0) return selectBar(next);
  closeAll(false);
  selectBar(next);
  const auto item = barItem(nSelect);
  if (item->lActive && item->HasSubmenu()) openBarItem();
}

void TMenuMgr::barKey(int key) {
  const auto item = barItem(nSelect);
  switch (key) {
    case keys::kEnter: fire(item); break;
    case keys::kDown:
      if (item->lActive && item->HasSubmenu()) openBarItem();
      break;
    case keys::kHome: selectBar(1); break;
    case keys::kEnd: selectBar(barCount()); break;
    default: break;  // Up
  }
}

void TMenuMgr::pullDownKey(int key) {
  TItemMenu& box = *itmmnuSelect;
  switch (key) {
    case keys::kEnter: return fire(box.selectedChild());
    case keys::kDown: box.NextChild(); break;
    case keys::kUp: box.PreviousChild(); break;
    case keys::kHome: box.FirstChild(); break;
    case keys::kEnd: box.LastChild(); break;
    default: return;
  }
  box.RefreshChildren();
}

// At the bar Esc gives the keyboard back to the controls; in a pull-down
// it closes only the innermost one.
void TMenuMgr::escape() {
  const auto wnd = window();
  if (!itmmnuSelect) {
    if (wnd) menus::post(*wnd, WND_TOGGLE_MENUCTRL);
    return;
  }
  closeInnermost();
  --nLevel;
  if (itmmnuSelect) return showHelp(itmmnuSelect->selectedChild());
  if (wnd) {
    const menus::FrameOutput out(*wnd);
    if (const auto item = barItem(nSelect); item && out.on()) drawMenuLabel(*item->itmPrompt, true, true);
  }
  showHelp(barItem(nSelect));
}

// In an open pull-down the plain hot-key letter of an entry; otherwise the
// Alt key of a bar label.
bool TMenuMgr::otherKey(const rt::Array& aEvent) {
  if (itmmnuSelect && itmmnuSelect->IsHotKeyChild(aEvent)) {
    itmmnuSelect->RefreshChildren();
    fire(itmmnuSelect->selectedChild());
    return true;
  }
  for (int i = 1; i <= barCount(); ++i) {
    const auto& item = aitmmnuWnd[static_cast<size_t>(i - 1)];
    if (!item->lActive || !item->itmPrompt->IsHotKey(aEvent)) continue;
    closeAll(false);
    selectBar(i);
    fire(item);
    return true;
  }
  return false;
}

}  // namespace orb
