// Laying the bar labels into rows for a window's width. Labels are packed
// without gaps; the first one and the close box (the last) stay where they are.
#include "orbel/controls/item.hpp"
#include "orbel/menus/menu_mgr.hpp"

namespace orb {

namespace {

int labelLength(const TItemMenu& item) { return static_cast<int>(item.itmPrompt->cPrompt.size()); }

// Walks the labels from the second to the one before last; `place` gets
// each with the row it goes on (from 1) and whether it starts that row.
template <class F>
int walkBar(const std::vector<std::shared_ptr<TItemMenu>>& items, int nWidth, F place) {
  if (items.size() <= 1) return 0;
  int rows = 1;
  int running = labelLength(*items.front());
  for (size_t i = 1; i + 1 < items.size(); ++i) {
    const int len = labelLength(*items[i]);
    running += len;
    const bool wraps = running > nWidth;
    if (wraps) {
      ++rows;
      running = len;
    }
    place(*items[i], *items[i - 1], rows, wraps);
  }
  return rows;
}

}  // namespace

int TMenuMgr::Height(int nWidth) const {
  return walkBar(aitmmnuWnd, nWidth, [](TItemMenu&, const TItemMenu&, int, bool) {});
}

void TMenuMgr::Resize(int nWidth) {
  walkBar(aitmmnuWnd, nWidth, [](TItemMenu& item, const TItemMenu& previous, int row, bool wraps) {
    TItem& label = *item.itmPrompt;
    const int len = labelLength(item);
    const int left = wraps ? 1 : previous.itmPrompt->nRight + 1;
    if (label.nHotPos) *label.nHotPos += left - label.nLeft;
    label.nLeft = left;
    label.nRight = left + len - 1;
    label.nTop = label.nBottom = row;
  });
}

}  // namespace orb
