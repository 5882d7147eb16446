#include "input/text_pointer.hpp"

#include <array>

#include "input/screen_cells.hpp"

namespace orb::input {

namespace {
constexpr uint8_t kInvertColours = 0x77;
}  // namespace

uint8_t TextPointer::shapeCharacter(int shape) {
  static constexpr std::array<uint8_t, 6> kCharacters{0x00, 0x26, 0x0E, 0x58, 0x1D, 0x3F};
  return shape >= 0 && shape < static_cast<int>(kCharacters.size()) ? kCharacters[static_cast<size_t>(shape)] : 0;
}

void TextPointer::draw(int row, int col, int shape) {
  const ScreenSize screen = screenSize();
  if (!screen.contains(row, col)) return;
  const uint32_t place = screen.place(row, col);
  if (saved_ && place == place_ && !force_) return;
  remove();
  uint8_t* cell = videoAt(place);
  savedChar_ = cell[0], savedAttr_ = cell[1];
  if (const uint8_t ch = shapeCharacter(shape)) cell[0] = ch;
  cell[1] ^= kInvertColours;
  shownChar_ = cell[0], shownAttr_ = cell[1];
  place_ = place;
  saved_ = true;
  force_ = false;
}

void TextPointer::remove() {
  if (!saved_) return;
  uint8_t* cell = videoAt(place_);
  if (cell[0] == shownChar_ && cell[1] == shownAttr_) cell[0] = savedChar_, cell[1] = savedAttr_;
  saved_ = false;
}

}  // namespace orb::input
