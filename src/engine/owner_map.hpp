// Which window owns each screen cell: the highest shown window whose area
// holds it, kept as spans of one owner per row. It is rebuilt only when the
// shape of the stack (order, statuses, areas, screen size) is not the one it
// was built for, so a repaint under an unchanged stack only copies spans.
#pragma once

#include <vector>

#include "engine/window_entry.hpp"
#include "orbel/engine/rect.hpp"

namespace orb::engine {

struct OwnerSpan {
  int left = 0, right = 0;  // screen columns, both included
  int owner = 0;            // index into OwnerMap::windows()
};

class OwnerMap {
 public:
  // Brings the map up to date with the stack from top down to the desktop.
  void update(const WindowEntry* top, int rows, int cols);
  // The spans of a row, left to right, covering it whole.
  const std::vector<OwnerSpan>& row(int r) const { return rows_[static_cast<size_t>(r)]; }
  // The shown windows, top first, as the spans name them.
  const std::vector<const WindowEntry*>& windows() const { return windows_; }

 private:
  struct Shape {
    const WindowEntry* window;
    WindowStatus status;
    Rect area;
    bool operator==(const Shape&) const = default;
  };
  bool unchanged(const WindowEntry* top, int rows, int cols) const;
  void rebuild(const WindowEntry* top, int rows, int cols);

  int rowCount_ = -1, colCount_ = -1;
  std::vector<Shape> shape_;
  std::vector<const WindowEntry*> windows_;
  std::vector<std::vector<OwnerSpan>> rows_;
};

}  // namespace orb::engine
