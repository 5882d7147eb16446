// Where the columns stand: the frozen ones from the left edge, then the
// scrolling ones from the leftmost visible; spare width goes half to the
// left of the first scrolling column and the rest to the right of the last.
#include <algorithm>

#include "orbel/platform/tbrowse/browse.hpp"

namespace orb::tbrowse {

Browse::Layout Browse::computeLayout(int leftVisible) const {
  Layout l;
  const int sep = static_cast<int>(colSep_.size());
  const int n = colCount();
  int x = left_;
  auto place = [&](int c, int w) {
    l.spans.push_back({c, x, x + w - 1});
    l.textStart.push_back(x);
    l.widths.push_back(w);
    x += w + sep;
  };
  const int frozen = std::min(freeze_, n);
  for (int c = 1; c <= frozen && x <= right_; ++c) place(c, std::min(colWidth(c), right_ - x + 1));
  const size_t firstScrolling = l.spans.size();
  l.leftVisible = leftVisible;
  l.rightVisible = leftVisible - 1;
  for (int c = std::max(leftVisible, frozen + 1); c <= n && x <= right_; ++c) {
    const int w = colWidth(c);
    const bool first = l.spans.size() == firstScrolling;
    if (!first && x + w - 1 > right_) break;
    place(c, std::min(w, right_ - x + 1));
    l.rightVisible = c;
  }
  const size_t shown = l.spans.size() - firstScrolling;
  if (shown == 0) {
    if (!l.spans.empty()) l.rightVisible = l.spans.back().column;
    return l;
  }
  const int spare = right_ - l.spans.back().last;
  if (spare <= 0) return l;
  const int before = spare / 2;
  for (size_t s = firstScrolling; s < l.spans.size(); ++s) {
    if (s != firstScrolling) l.spans[s].first += before;
    l.spans[s].last += before;
    l.textStart[s] += before;
  }
  if (shown > 1) l.spans.back().last += spare - before;
  return l;
}

void Browse::keepColumnVisible() {
  const int n = colCount();
  if (n == 0) return;
  const int firstScrolling = std::min(freeze_ + 1, n);
  leftVisible_ = std::clamp(leftVisible_, firstScrolling, n);
  if (colPos_ <= freeze_) return;
  if (colPos_ < leftVisible_) leftVisible_ = colPos_;
  while (leftVisible_ < colPos_ && computeLayout(leftVisible_).rightVisible < colPos_) ++leftVisible_;
}

void Browse::relayout() {
  keepColumnVisible();
  Layout next = computeLayout(leftVisible_);
  if (next == layout_) return;
  layout_ = std::move(next);
  markAll(Row::State::kData);
  litRow_ = -1;
  headingsPainted_ = false;
}

}  // namespace orb::tbrowse
