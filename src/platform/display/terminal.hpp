// The terminal display, the default: the controlling terminal in raw mode on
// its alternate screen shows video memory and delivers keys and mouse
// reports. The terminal is restored on every exit: shutdown, normal exit,
// every signal that ends the program, and crashes; and while the program is
// stopped (SIGTSTP), to be taken again, the screen redrawn, once it continues.
#pragma once

#include <memory>

#include "platform/display/display.hpp"

namespace orb::display {

// Takes the terminal over. Standard input and output must be a terminal;
// otherwise throws std::runtime_error saying why. Later failures (the
// terminal hangs up, it cannot be waited on) print why on stderr and end
// the program through rt::quitProgram (exit code 1 for a hang-up, else 2).
std::unique_ptr<Display> makeTerminalDisplay();

}  // namespace orb::display
