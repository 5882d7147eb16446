// What the terminal display sends to take the terminal over and to give it
// back. The leave sequence is a constant so that a signal handler can write
// it without allocating.
#pragma once

#include <string_view>

namespace orb::display {

// The alternate screen, the host cursor hidden until a frame shows it,
// bracketed paste on, mouse reports on every motion in the SGR form, and
// the richer key reports (kitty keyboard protocol, xterm modifyOtherKeys).
std::string_view enterSequence();

// Undoes enterSequence and whatever frames changed: ends an unfinished
// synchronized update, resets colours and cursor shape, shows the cursor.
std::string_view leaveSequence();

}  // namespace orb::display
