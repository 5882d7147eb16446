// Positioned output into the current output window (its client image, or
// its frame while frame output is on).
#pragma once

#include <string_view>

namespace orb::controls {

void outputAt(int row, int col, std::string_view text, int attr);

}  // namespace orb::controls
