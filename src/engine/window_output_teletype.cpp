// Teletype output and scrolling of the target image.
#include <algorithm>

#include "engine/cursor.hpp"
#include "engine/engine_state.hpp"
#include "engine/window_output.hpp"
#include "orbel/platform/screen/colour.hpp"

namespace orb::engine {

namespace {

// A cursor walking the client image; it records the cells it changes.
class Teletype {
 public:
  explicit Teletype(const Image& img, int row, int col)
      : img_(img), row_(std::clamp(row, 0, img.rows - 1)), col_(std::clamp(col, 0, img.cols - 1)) {}

  void put(uint8_t ch) {
    switch (ch) {
      case 7: bell(); break;
      case 8:
        if (col_ > 0) --col_;
        else if (row_ > 0) --row_, col_ = img_.cols - 1;
        break;
      case 10: lineFeed(); break;
      case 13: col_ = 0; break;
      default: store(ch); break;
    }
  }
  int row() const { return row_; }
  int col() const { return col_; }
  const Rect& changed() const { return changed_; }

 private:
  void store(uint8_t ch) {
    uint8_t* cell = img_.at(row_, col_);
    cell[0] = ch;
    cell[1] = screen::standardAttr();
    changed_ = unite(changed_, Rect{row_, col_, row_, col_});
    if (++col_ >= img_.cols) {
      col_ = 0;
      lineFeed();
    }
  }
  void lineFeed() {
    if (row_ < img_.rows - 1) {
      ++row_;
      return;
    }
    scrollCells(img_, img_.bounds(), 1, 0, screen::standardAttr());
    changed_ = img_.bounds();
  }

  Image img_;
  int row_, col_;
  Rect changed_;
};

}  // namespace

void teletypeText(std::string_view text) {
  auto& s = state();
  const Image img = clientImage();
  if (s.frameOutput || menuTarget() || !img || img.rows <= 0 || img.cols <= 0) return;
  Teletype tty(img, s.current->cursorRow, s.current->cursorCol);
  for (const char ch : text) tty.put(static_cast<uint8_t>(ch));
  s.current->cursorRow = tty.row();
  s.current->cursorCol = tty.col();
  updateCursor(false);
  showImageRect(tty.changed(), false);
}

void scrollTarget(const Rect& r, int rows, int cols) {
  const auto& s = state();
  if (menuTarget()) return;
  const Image img = s.frameOutput ? frameImage() : clientImage();
  const Rect clamped = intersect(r, img.bounds());
  if (clamped.empty()) return;
  scrollCells(img, clamped, rows, cols, screen::standardAttr());
  showImageRect(clamped, s.frameOutput);
}

}  // namespace orb::engine
