#include "engine/owner_map.hpp"

#include <algorithm>

namespace orb::engine {

bool OwnerMap::unchanged(const WindowEntry* top, int rows, int cols) const {
  if (rows != rowCount_ || cols != colCount_) return false;
  size_t i = 0;
  for (const WindowEntry* w = top; w; w = w->next) {
    if (w->hidden()) continue;
    if (i >= shape_.size() || !(shape_[i] == Shape{w, w->status, w->shownArea()})) return false;
    ++i;
  }
  return i == shape_.size();
}

void OwnerMap::update(const WindowEntry* top, int rows, int cols) {
  if (!unchanged(top, rows, cols)) rebuild(top, rows, cols);
}

// Row by row, each window from the top takes what is still free of its
// columns; the desktop, covering the screen, takes the rest.
void OwnerMap::rebuild(const WindowEntry* top, int rows, int cols) {
  rowCount_ = rows;
  colCount_ = cols;
  shape_.clear();
  windows_.clear();
  for (const WindowEntry* w = top; w; w = w->next) {
    if (w->hidden()) continue;
    shape_.push_back({w, w->status, w->shownArea()});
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
        spans.push_back({l, rt, static_cast<int>(i)});
        if (f.left < l) left.push_back({f.left, l - 1});
        if (rt < f.right) left.push_back({rt + 1, f.right});
      }
      free.swap(left);
    }
    std::sort(spans.begin(), spans.end(), [](const OwnerSpan& a, const OwnerSpan& b) { return a.left < b.left; });
  }
}

}  // namespace orb::engine
