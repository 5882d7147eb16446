// Where the pointer is and where it may go: position queries, MSETPOS, the
// range, and showing or hiding the pointer.
#include <vector>

#include "input/array_args.hpp"
#include "input/mouse_state.hpp"
#include "input/pointer.hpp"
#include "input/screen_cells.hpp"
#include "orbel/input/mouse.hpp"

namespace orb::input {

namespace {

constexpr uint16_t kSetPosition = 0x04;
constexpr uint16_t kHorizontalRange = 0x07;
constexpr uint16_t kVerticalRange = 0x08;

int unitsPerRow() { return kUnitsPerLine * mouseState().charHeight; }

}  // namespace

// The right and bottom limits reach into the last cell, so that the pointer
// can stand on it and show most of its shape there.
void applyRange(const Range& r) {
  mouseState().range = r;
  const int h = mouseState().charHeight;
  callDriver(kHorizontalRange, r.left * kUnitsPerColumn, r.right * kUnitsPerColumn + 40);
  callDriver(kVerticalRange, r.top * unitsPerRow(), r.bottom * unitsPerRow() + 7 * h);
}

Range wholeScreen() {
  const ScreenSize s = screenSize();
  return {0, 0, static_cast<int16_t>(s.rows - 1), static_cast<int16_t>(s.cols - 1)};
}

void placePointer(int row, int col) {
  MouseState& m = mouseState();
  m.row = static_cast<uint16_t>(row);
  m.col = static_cast<uint16_t>(col);
  callDriver(kSetPosition, col * kUnitsPerColumn, row * unitsPerRow());
  m.pixelCol = m.pixelRow = 0;
}

}  // namespace orb::input

namespace orb {

bool MCURSOR(std::optional<bool> show) {
  const input::MouseState& m = input::mouseState();
  const bool previous = m.visible;
  if (m.installed && show && *show != previous) {
    if (*show) {
      input::showPointer();
    } else {
      input::hidePointer();
    }
  }
  return previous;
}

int MROW() { return input::mouseState().installed ? input::mouseState().row : -1; }
int MCOL() { return input::mouseState().installed ? input::mouseState().col : -1; }
int MBUTTON() { return input::mouseState().installed ? input::mouseState().buttons : -1; }

void MSETPOS(int row, int col) {
  if (!input::mouseState().installed) return;
  if (!input::screenSize().contains(row, col)) {
    input::raiseArgumentError("MSETPOS", {rt::Value(row), rt::Value(col)});
    return;
  }
  input::hidePointer();
  input::placePointer(row, col);
  input::showPointer();
}

void swapMouseArea(const rt::Array& area) {
  const auto rect = input::numbersAt<4>("_MAREA", area);
  if (!rect) return;
  input::MouseState& m = input::mouseState();
  const input::Range previous = m.range;
  if (m.installed) {
    auto word = [](int v) { return static_cast<int16_t>(v); };
    input::applyRange({word((*rect)[0]), word((*rect)[1]), word((*rect)[2]), word((*rect)[3])});
  }
  (*area)[0] = previous.top;
  (*area)[1] = previous.left;
  (*area)[2] = previous.bottom;
  (*area)[3] = previous.right;
}

}  // namespace orb
