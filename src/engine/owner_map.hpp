// Which window owns each screen cell: the highest shown window whose area
// holds it, kept as spans of one owner per row. It is rebuilt only when the
// shape of the stack (order, statuses, areas, screen size) is not the one it
// was built for, so a repaint under an unchanged stack only copies spans.
#pragma once

#include <span>
#include <vector>

#include "engine/window_entry.hpp"
#include "orbel/engine/rect.hpp"

namespace orb::engine {

struct OwnerSpan {
  int left = 0, right = 0;  // screen columns, both included
  int cell = 0;             // the screen cell at left, as an index (row × columns + left)
  int owner = 0;            // index into OwnerMap::windows()
  // The cell of the owner's painting image (the frame image; the desktop's
  // one image) that shows at `left`, as an index; -1 when that image does
  // not hold the whole span.
  int from = -1;
};

class OwnerMap {
 public:
  // What the map was built from for each shown window: what changes it.
  struct Shape {
    const WindowEntry* window;
    WindowStatus status;
    Rect area;
    BlockHandle image;         // the one it paints from: its frame image, or the desktop's one image
    int imageRows, imageCols;  // of that image
    bool operator==(const Shape&) const = default;
  };

  // Brings the map up to date with the stack from top down to the desktop;
  // `changes` counts the changes of its shape, so that an unchanged count
  // spares looking at each window.
  void update(const WindowEntry* top, int rows, int cols, unsigned changes);
  // The spans of a row, left to right, covering it whole.
  std::span<const OwnerSpan> row(int r) const { return rows(r, r); }
  // Those of the rows first..last, row after row.
  std::span<const OwnerSpan> rows(int first, int last) const {
    const size_t from = rowStart_[static_cast<size_t>(first)], to = rowStart_[static_cast<size_t>(last) + 1];
    return {spans_.data() + from, to - from};
  }
  // Counts the rebuilds: each cell has the owner it had when the
  // generation began.
  unsigned generation() const { return generation_; }
  // The shown windows, top first, as the spans name them, and their shapes.
  const std::vector<const WindowEntry*>& windows() const { return windows_; }
  const Shape& shape(int i) const { return shape_[static_cast<size_t>(i)]; }

 private:
  static Shape shapeOf(const WindowEntry* w);
  bool unchanged(const WindowEntry* top, int rows, int cols) const;
  void rebuild(const WindowEntry* top, int rows, int cols);

  int rowCount_ = -1, colCount_ = -1;
  bool built_ = false;
  unsigned builtAt_ = 0;  // the count of changes the map was built or checked at
  unsigned generation_ = 0;
  std::vector<Shape> shape_;
  std::vector<const WindowEntry*> windows_;
  std::vector<OwnerSpan> spans_;  // all rows', top row first
  std::vector<size_t> rowStart_;  // where each row's spans begin in spans_, and the end
};

}  // namespace orb::engine
