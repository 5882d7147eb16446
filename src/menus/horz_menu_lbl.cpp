#include "menus/horz_menu_lbl.hpp"

#include <algorithm>

#include "controls/output_at.hpp"
#include "menus/menu_window.hpp"
#include "orbel/app/event.hpp"

namespace orb {

int THorzMenuLbl::lastColumn() const {
  const auto wnd = wndParent.lock();
  return wnd ? menus::lastBarColumn(*wnd) : nRight;
}

void THorzMenuLbl::Display(bool lFocused, bool lActive) {
  using namespace item_colour;
  const int last = lastColumn();
  const int shown = std::min(static_cast<int>(cPrompt.size()), last - nLeft + 1);
  if (shown <= 0) return;
  const std::string_view text = std::string_view(cPrompt).substr(0, static_cast<size_t>(shown));
  if (!lActive) return controls::outputAt(nTop, nLeft, text, color(lFocused ? kDisabledFocused : kDisabled));
  controls::outputAt(nTop, nLeft, text, color(lFocused ? kTextFocused : kText));
  if (nHotPos && *nHotPos <= last) controls::outputAt(nTop, *nHotPos, cHotChr, color(lFocused ? kHotFocused : kHot));
}

bool THorzMenuLbl::IsOver(const rt::Array& aEvent) const {
  int row = 0, col = 0;
  if (!mouseCell(aEvent, row, col)) return false;
  return row >= nTop && row <= nBottom && col >= nLeft && col <= std::min(nRight, lastColumn());
}

void drawMenuLabel(TItem& label, bool lFocused, bool lActive) {
  if (auto* bar = dynamic_cast<THorzMenuLbl*>(&label)) return bar->Display(lFocused, lActive);
  label.Display(lFocused, lActive);
}

}  // namespace orb
