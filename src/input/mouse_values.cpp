// The mouse functions that take and give run-time values.
#include "input/array_args.hpp"
#include "orbel/input/mouse.hpp"

namespace orb {

rt::Array MSTATUS() { return rt::makeArray({MROW(), MCOL(), MBUTTON()}); }

rt::Value MAREA(const rt::Value& topOrArea, const rt::Value& left, const rt::Value& bottom, const rt::Value& right) {
  if (!MACTIVE()) return {};
  if (topOrArea.isNil()) return rt::array(4);
  const rt::Array area = topOrArea.isArray() ? topOrArea.asArray() : rt::makeArray({topOrArea, left, bottom, right});
  swapMouseArea(area);
  return area;
}

bool MISOVER(const rt::Array& mouse, const rt::Array& area) {
  const auto at = input::numbersAt<2>("MISOVER", mouse, 1);
  if (!at) return false;
  const auto rect = input::numbersAt<4>("MISOVER", area);
  if (!rect) return false;
  const auto [row, col] = *at;
  const auto [top, left, bottom, right] = *rect;
  return row >= top && row <= bottom && col >= left && col <= right;
}

}  // namespace orb
