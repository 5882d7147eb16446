// Placing a pull-down on the screen next to its label.
#include "engine/registry.hpp"
#include "menus/menu_window.hpp"
#include "orbel/controls/item.hpp"
#include "orbel/menus/item_menu.hpp"

namespace orb {

namespace {

struct Cell {
  int row = 0, col = 0;
};

// The screen cell of the node's label: a bar label stands in the window's
// frame, an entry in its parent's placed box.
Cell anchorOf(const TItemMenu& item) {
  const TItem& label = *item.itmPrompt;
  if (const auto p = item.parent(); p && p->aBoxSubMenu)
    return {p->aBoxSubMenu->top + label.nTop, p->aBoxSubMenu->left + label.nLeft};
  const auto wnd = item.window();
  if (!wnd) return {label.nTop, label.nLeft};
  return {wnd->wTop() + label.nTop, wnd->wLeft() + label.nLeft};
}

// One axis: below (or right of) the anchor when the box fits, else ending at
// the screen's edge or, for rows, on the row above the anchor.
void place(int anchor, int size, int last, bool isRow, int& first, int& end) {
  if (anchor + size > last) {
    end = isRow && anchor <= last ? anchor - 1 : last;
    first = end - size + 1;
  } else if (anchor < 0) {
    first = 0;
    end = size - 1;
  } else {
    first = isRow ? anchor + 1 : anchor;
    end = first + size - 1;
  }
}

}  // namespace

void BOXFIT(const std::shared_ptr<TItemMenu>& oItem) {
  if (!oItem || !oItem->aBoxSubMenu) return;
  MenuBox& box = *oItem->aBoxSubMenu;
  const int h = box.rows(), w = box.cols();
  const Cell anchor = anchorOf(*oItem);
  place(anchor.row, h, MAXSCRROW(), true, box.top, box.bottom);
  place(anchor.col, w, MAXSCRCOL(), false, box.left, box.right);
}

}  // namespace orb
