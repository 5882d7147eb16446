#include "engine/owner_map.hpp"

#include <algorithm>

namespace orb::engine {

OwnerMap::Shape OwnerMap::shapeOf(const WindowEntry* w) {
  return {w, w->status, w->shownArea(), paintingRows(*w), paintingCols(*w)};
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

void OwnerMap::update(const WindowEntry* top, int rows, int cols) {
  if (!unchanged(top, rows, cols)) rebuild(top, rows, cols);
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
  rows_.resize(static_cast<size_t>(std::max(rows, 0)));
  struct Free {
    int left, right;
  };
  std::vector<Free> free, left;
  for (int r = 0; r < rows; ++r) {
    auto& spans = rows_[static_cast<size_t>(r)];
    spans.clear();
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
        spans.push_back({l, rt, static_cast<int>(i), sourceCell(shape_[i], r, l, rt)});
        if (f.left < l) left.push_back({f.left, l - 1});
        if (rt < f.right) left.push_back({rt + 1, f.right});
      }
      free.swap(left);
    }
    std::sort(spans.begin(), spans.end(), [](const OwnerSpan& a, const OwnerSpan& b) { return a.left < b.left; });
  }
}

}  // namespace orb::engine
