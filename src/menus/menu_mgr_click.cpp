// The menu under the mouse: pressing on a bar label opens its pull-down,
// dragging through the boxes selects entries and opens submenus as the
// pointer passes, releasing over an active leaf fires it, and releasing
// anywhere else leaves the menu.
#include "menus/menu_window.hpp"
#include "orbel/app/event.hpp"
#include "orbel/menus/menu_mgr.hpp"

namespace orb {

bool TMenuMgr::Click(const rt::Array& aEvent) {
  const int code = eventCode(aEvent);
  keepSelectionOnTheBar();
  if (code == MS_PRESSED) pressedInMenu_ = true;
  const bool handled = code == MS_PRESSED || code == MS_RELEASED || (code == MS_DRAG && pressedInMenu_);
  const auto wnd = window();
  int row = 0, col = 0;
  if (!handled || !wnd || !mouseCell(aEvent, row, col)) return true;
  if (clickOnPullDowns(code, row + wnd->wTop(), col + wnd->wLeft())) return true;
  if (clickOnBar(aEvent, code)) return true;
  if (code == MS_RELEASED) {
    menus::post(*wnd, WND_TOGGLE_MENUCTRL);
    pressedInMenu_ = false;
  }
  return true;
}

// From the innermost open box outwards: the first box under the pointer
// takes the event. An entry of an outer box other than the one whose
// submenu is open closes the boxes inside and becomes the selection.
bool TMenuMgr::clickOnPullDowns(int code, int row, int col) {
  const auto innermost = itmmnuSelect;
  bool inner = false;
  for (auto box = innermost; box; box = box->parent(), inner = true) {
    if (!box->IsOverChildren(row, col)) continue;
    const MenuBox& r = *box->aBoxSubMenu;
    const int n = row - r.top;
    const auto entry = col > r.left && col < r.right ? box->child(n) : nullptr;
    const auto openParent = innermost->parent();
    if (entry && !entry->lSep && (!inner || !openParent || n != openParent->nSelect)) {
      while (itmmnuSelect && itmmnuSelect != box) {
        closeInnermost();
        --nLevel;
      }
      box->nSelect = n;
      box->RefreshChildren();
      if (entry->lActive && entry->HasSubmenu()) {
        openEntry(entry);
      } else if (entry->lActive && code == MS_RELEASED) {
        entry->Execute();
      }
    }
    if (code == MS_RELEASED) pressedInMenu_ = false;
    return true;
  }
  return false;
}

bool TMenuMgr::clickOnBar(const rt::Array& aEvent, int code) {
  const int n = barLabelUnder(aEvent);
  if (n == 0) return false;
  const auto item = barItem(n);
  if ((!itmmnuSelect || n != nSelect) && code != MS_RELEASED) {
    closeAll(true);
    selectBar(n);
    if (item->lActive && item->HasSubmenu()) openBarItem();
  } else if (code == MS_RELEASED) {
    if (item->lActive) item->Execute();
    pressedInMenu_ = false;
  }
  return true;
}

}  // namespace orb
