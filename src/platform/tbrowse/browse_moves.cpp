// Moving the cursor: the data moves at once, the screen follows in the
// steps of stabilize(). Rows that stay on screen keep what they show, so a
// scroll by less than a page redraws only the rows it uncovers.
#include <algorithm>
#include <cstdlib>

#include "orbel/platform/tbrowse/browse.hpp"

namespace orb::tbrowse {

int Browse::skip(int n) {
  if (n == 0 || !skipBlock.isBlock()) return 0;
  const rt::Value moved = rt::eval(skipBlock, {n});
  if (!moved.isNumber()) return 0;
  // A block that claims more than was asked, or the wrong way, moved nowhere sensible.
  const int m = static_cast<int>(moved.asNumber());
  return n > 0 ? std::clamp(m, 0, n) : std::clamp(m, n, 0);
}

void Browse::callBlock(const rt::Value& block) {
  if (block.isBlock()) rt::eval(block);
}

void Browse::markAll(Row::State state) {
  for (Row& r : rows_)
    if (state == Row::State::kData || r.state == Row::State::kDone) r.state = state;
}

void Browse::resetRows() {
  rows_.assign(static_cast<size_t>(rowCount()), Row{});
  pendingScroll_ = 0;
  litRow_ = -1;
  stable_ = false;
}

// Puts the cursor on the wanted row, or higher when fewer records lie above.
void Browse::settle(int wanted) {
  rowPos_ = std::clamp(wanted, 1, std::max(1, rowCount()));
  const int above = -skip(-(rowPos_ - 1));
  skip(above);
  rowPos_ = above + 1;
}

// The rows' contents move n rows up (down for n < 0); the rows uncovered
// are read again. The screen is scrolled at the next step.
void Browse::shiftRows(int n) {
  const int count = static_cast<int>(rows_.size());
  stable_ = false;
  if (std::abs(n) >= count) {
    markAll(Row::State::kData);
    pendingScroll_ = 0;
    litRow_ = -1;
    return;
  }
  if (n > 0) {
    std::rotate(rows_.begin(), rows_.begin() + n, rows_.end());
    std::fill(rows_.end() - n, rows_.end(), Row{});
  } else {
    std::rotate(rows_.rbegin(), rows_.rbegin() - n, rows_.rend());
    std::fill(rows_.begin(), rows_.begin() - n, Row{});
  }
  if (litRow_ >= 0) {
    litRow_ -= n;
    if (litRow_ < 0 || litRow_ >= count) litRow_ = -1;
  }
  pendingScroll_ += n;
  if (std::abs(pendingScroll_) >= count) {
    markAll(Row::State::kData);
    pendingScroll_ = 0;
  }
}

void Browse::up() {
  hitTop_ = hitBottom_ = false;
  if (skip(-1) == 0) {
    hitTop_ = true;
    return;
  }
  stable_ = false;
  if (rowPos_ > 1) --rowPos_;
  else shiftRows(-1);
}

void Browse::down() {
  hitTop_ = hitBottom_ = false;
  if (skip(1) == 0) {
    hitBottom_ = true;
    return;
  }
  stable_ = false;
  if (rowPos_ < rowCount()) {
    ++rowPos_;
    Row& r = rows_[static_cast<size_t>(rowPos_ - 1)];
    if (!r.exists) r.state = Row::State::kData;  // a record came since the row was drawn empty
  } else {
    shiftRows(1);
  }
}

void Browse::pageDown() {
  hitTop_ = hitBottom_ = false;
  const int page = std::max(1, rowCount());
  const int moved = skip(page);
  if (moved == 0) {
    hitBottom_ = true;
    return;
  }
  stable_ = false;
  if (moved == page) {
    shiftRows(page);
  } else if (rowPos_ + moved <= rowCount()) {
    rowPos_ += moved;  // the last record was on this page already
  } else {
    shiftRows(rowPos_ + moved - rowCount());
    rowPos_ = rowCount();
  }
}

void Browse::pageUp() {
  hitTop_ = hitBottom_ = false;
  const int page = std::max(1, rowCount());
  const int moved = -skip(-page);
  if (moved == 0) {
    hitTop_ = true;
    return;
  }
  stable_ = false;
  if (moved == page) {
    shiftRows(-page);
  } else if (rowPos_ - moved >= 1) {
    rowPos_ -= moved;
  } else {
    shiftRows(-(moved - (rowPos_ - 1)));
    rowPos_ = 1;
  }
}

void Browse::goTop() {
  hitTop_ = hitBottom_ = false;
  callBlock(goTopBlock);
  rowPos_ = 1;
  markAll(Row::State::kData);
  pendingScroll_ = 0;
  litRow_ = -1;
  stable_ = false;
}

void Browse::goBottom() {
  hitTop_ = hitBottom_ = false;
  callBlock(goBottomBlock);
  markAll(Row::State::kData);
  pendingScroll_ = 0;
  litRow_ = -1;
  settle(rowCount());
  stable_ = false;
}

// ---- columns

void Browse::right() {
  if (colPos_ >= colCount()) return;
  ++colPos_;
  stable_ = false;
  relayout();
}

void Browse::left() {
  if (colPos_ <= 1) return;
  --colPos_;
  stable_ = false;
  relayout();
}

void Browse::home() {
  if (colCount() == 0) return;
  colPos_ = freeze_ > 0 ? 1 : layout_.leftVisible;
  stable_ = false;
  relayout();
}

void Browse::end() {
  if (colCount() == 0) return;
  colPos_ = std::max(1, layout_.rightVisible);
  stable_ = false;
  relayout();
}

void Browse::panLeft() {
  if (leftVisible_ <= freeze_ + 1) return;
  --leftVisible_;
  const int right = computeLayout(leftVisible_).rightVisible;
  if (colPos_ > freeze_ && colPos_ > right) colPos_ = right;
  stable_ = false;
  relayout();
}

void Browse::panRight() {
  if (layout_.rightVisible >= colCount()) return;
  ++leftVisible_;
  if (colPos_ > freeze_ && colPos_ < leftVisible_) colPos_ = leftVisible_;
  stable_ = false;
  relayout();
}

void Browse::panHome() {
  if (colCount() == 0) return;
  colPos_ = 1;
  leftVisible_ = freeze_ + 1;
  stable_ = false;
  relayout();
}

void Browse::panEnd() {
  if (colCount() == 0) return;
  colPos_ = colCount();
  stable_ = false;
  relayout();
}

}  // namespace orb::tbrowse
