// The error block the application object installs as the run time's: it
// hands every error object to the framework's error handler (ORB_ERROR,
// unless a test puts in its own). The interim handler, which shows the error
// on the screen and ends the program (rt::quitProgram(1)), stays for
// programs that take the handler away.
#pragma once

#include "platform/rt/value.hpp"

namespace orb {

// Replaces the framework's error handler (nullptr: the interim one);
// returns the previous. Takes effect at once, also after Init.
rt::Block setFrameworkErrorHandler(rt::Block handler);

// The block Init installs: it calls whatever handler is current.
rt::Block frameworkErrorBlock();

}  // namespace orb
