/*
 * Moves the output position, then writes the text with the given attribute.
 */
#include "controls/output_at.hpp"

#include "engine/output.hpp"
#include "orbel/platform/screen/screen.hpp"

namespace orb::controls {

void outputAt(int row, int col, std::string_view text, int attr) {
  screen::setPos(row, col);
  VWOUT(text, attr);
}

}  // namespace orb::controls
