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
  // The cell of the owner's painting image (the frame image; the desktop's
  // one image) that shows at `left`, as an index; -1 when that image does
  // not hold the whole span.
  int from = -1;
};

class OwnerMap {
 public:
  // Brings the map up to date with the stack from top down to the desktop.
  void update(const WindowEntry* top, int rows, int cols);
  // The spans of a row, left to right, covering it whole.
  const std::vector<OwnerSpan>& row(int r) const { return rows_[static_cast<size_t>(r)]; }
  // The size of the image a window paints from: its frame image, or the
  // desktop's one image.
  static int paintingRows(const WindowEntry& w) { return w.isDesktop() ? w.imageRows() : w.frameBlock->frameRows; }
  static int paintingCols(const WindowEntry& w) { return w.isDesktop() ? w.imageCols() : w.frameBlock->frameCols; }
  // Counts the rebuilds: each cell has the owner it had when the
  // generation began.
  unsigned generation() const { return generation_; }
  // The shown windows, top first, as the spans name them.
  const std::vector<const WindowEntry*>& windows() const { return windows_; }

 private:
  struct Shape {
    const WindowEntry* window;
    WindowStatus status;
    Rect area;
    int imageRows, imageCols;  // of the painting image
    bool operator==(const Shape&) const = default;
  };
  static Shape shapeOf(const WindowEntry* w);
  bool unchanged(const WindowEntry* top, int rows, int cols) const;
  void rebuild(const WindowEntry* top, int rows, int cols);

  int rowCount_ = -1, colCount_ = -1;
  unsigned generation_ = 0;
  std::vector<Shape> shape_;
  std::vector<const WindowEntry*> windows_;
  std::vector<std::vector<OwnerSpan>> rows_;
};

}  // namespace orb::engine
