// A terminal smaller than the virtual screen cannot show it: instead of a
// garbled screen it shows a notice until it is large enough again.
#pragma once

#include <string>

namespace orb::display {

struct TermSize {
  int rows = 0, cols = 0;  // 0: not known
};

// Whether a terminal of this size shows a rows × cols screen (an unknown
// size is taken to fit).
bool fitsScreen(TermSize have, int rows, int cols);

// The bytes that clear the terminal and show, centred and wrapped to its
// width, what size it needs.
std::string tooSmallNotice(TermSize have, int needRows, int needCols);

}  // namespace orb::display
