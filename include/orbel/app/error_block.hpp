// The error block the application object installs as the run time's: it
// hands every error object to the framework's error handler. Until a layer
// above installs one (orb::installFramework puts in ORB_ERROR), that is the
// interim handler: it answers 0 for a zero divisor and ends the program on
// any other error with the message and the callers on the screen and on
// stderr, through rt::quitProgram(1).
#pragma once

#include "orbel/platform/rt/value.hpp"

namespace orb {

// Replaces the framework's error handler (nullptr: the interim one);
// returns the previous. Takes effect at once, also after Init.
rt::Block setFrameworkErrorHandler(rt::Block handler);

// The block Init installs: it calls whatever handler is current.
rt::Block frameworkErrorBlock();

}  // namespace orb
