#include "controls/scroll_track.hpp"

#include <algorithm>
#include <cmath>

#include "orbel/platform/rt/value.hpp"

namespace orb::controls {

int thumbCell(int first, int last, double p, double m) {
  if (m <= 1) return last;
  return last - static_cast<int>(std::trunc((m - p) * (last - first) / (m - 1)));
}

int positionAtCell(int first, int last, int cell, double m) {
  const rt::Value share = rt::divide((last - cell) * (m - 1), last - first);
  const double steps = share.isNumber() ? std::round(share.asNumber()) : 0;
  return static_cast<int>(std::min(m, m - steps));
}

}  // namespace orb::controls
