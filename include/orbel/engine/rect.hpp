// Screen and image rectangles: rows and columns counted from 0, bounds included.
#pragma once

#include <algorithm>

namespace orb::engine {

struct Rect {
  int top = 0, left = 0, bottom = -1, right = -1;

  bool empty() const { return bottom < top || right < left; }
  bool contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
  int rows() const { return bottom - top + 1; }
  int cols() const { return right - left + 1; }
  Rect moved(int dr, int dc) const { return {top + dr, left + dc, bottom + dr, right + dc}; }
  bool operator==(const Rect&) const = default;
};

inline Rect intersect(const Rect& a, const Rect& b) {
  return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
}

// The smallest rectangle holding both (an empty one counts for nothing).
inline Rect unite(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

// The parts of r outside a, as four disjoint pieces (above, left, below,
// right, turning like a pinwheel), given i = r ∩ a not empty.
template <class F>
void forEachPieceOutside(const Rect& r, const Rect& a, const Rect& i, F&& piece) {
  if (r.top < a.top) piece(Rect{r.top, i.left, a.top - 1, r.right});
  if (r.left < a.left) piece(Rect{r.top, r.left, i.bottom, a.left - 1});
  if (a.bottom < r.bottom) piece(Rect{a.bottom + 1, r.left, r.bottom, i.right});
  if (a.right < r.right) piece(Rect{i.top, a.right + 1, r.bottom, r.right});
}

}  // namespace orb::engine
