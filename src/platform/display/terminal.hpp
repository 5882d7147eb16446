// The terminal display, the default: the controlling terminal in raw mode on
// its alternate screen shows video memory and delivers keys and mouse
// reports. The terminal is restored on every exit: shutdown, normal exit,
// termination signals and crashes.
#pragma once

#include <memory>

#include "platform/display/display.hpp"

namespace orb::display {

// Takes the terminal over. Standard input and output must be a terminal;
// otherwise prints why and exits with status 2.
std::unique_ptr<Display> makeTerminalDisplay();

}  // namespace orb::display
