#include "engine/owner_map.hpp"

#include <algorithm>
#include <cassert>

namespace orb::engine {

OwnerMap::Shape OwnerMap::shapeOf(const WindowEntry* w) {
  if (w->isDesktop()) return {w, w->status, w->shownArea(), w->clientImage, w->imageRows(), w->imageCols()};
  const FrameBlock& fb = *w->frameBlock;
  return {w, w->status, w->shownArea(), fb.frameImage, fb.frameRows, fb.frameCols};
}

bool OwnerMap::unchanged(const WindowEntry* top, int rows, int cols) const {
  if (rows != rowCount_ || cols != colCount_) return false;
  size_t i = 0;
  for (const WindowEntry* w = top; w; w = w->next) {
    if (w->hidden()) continue;
    if (i >= shape_.size() || !(shape_[i] == shapeOf(w))) return false;
    ++i;
  }
  return i == shape_.size();
}

void OwnerMap::update(const WindowEntry* top, int rows, int cols, unsigned changes) {
  if (built_ && changes == builtAt_) {
    assert(unchanged(top, rows, cols) && "a change of the stack's shape went uncounted");
    return;
  }
  if (!unchanged(top, rows, cols)) rebuild(top, rows, cols);
  built_ = true;
  builtAt_ = changes;
}

namespace {

template <class Shape>
int sourceCell(const Shape& s, int row, int left, int right) {
  const int r = row - s.area.top, l = left - s.area.left, rt = right - s.area.left;
  if (r < 0 || r >= s.imageRows || l < 0 || rt >= s.imageCols) return -1;
  return r * s.imageCols + l;
}

}  // namespace

// Row by row, each window from the top takes what is still free of its
// columns; the desktop, covering the screen, takes the rest.
void OwnerMap::rebuild(const WindowEntry* top, int rows, int cols) {
  ++generation_;
  rowCount_ = rows;
  colCount_ = cols;
  shape_.clear();
  windows_.clear();
  for (const WindowEntry* w = top; w; w = w->next) {
    if (w->hidden()) continue;
    shape_.push_back(shapeOf(w));
    windows_.push_back(w);
  }
  spans_.clear();
  rowStart_.assign(1, 0);
  struct Free {
    int left, right;
  };
  std::vector<Free> free, left;
  for (int r = 0; r < rows; ++r) {
    const size_t first = spans_.size();
    free.assign(1, Free{0, cols - 1});
    for (size_t i = 0; i < shape_.size() && !free.empty(); ++i) {
      const Rect& a = shape_[i].area;
      if (r < a.top || r > a.bottom) continue;
      left.clear();
      for (const Free& f : free) {
        const int l = std::max(f.left, a.left), rt = std::min(f.right, a.right);
        if (l > rt) {
          left.push_back(f);
          continue;
        }
        spans_.push_back({l, rt, r * cols + l, static_cast<int>(i), sourceCell(shape_[i], r, l, rt)});
        if (f.left < l) left.push_back({f.left, l - 1});
        if (rt < f.right) left.push_back({rt + 1, f.right});
      }
      free.swap(left);
    }
    std::sort(spans_.begin() + static_cast<std::ptrdiff_t>(first), spans_.end(),
              [](const OwnerSpan& a, const OwnerSpan& b) { return a.left < b.left; });
    rowStart_.push_back(spans_.size());
  }
}

}  // namespace orb::engine
