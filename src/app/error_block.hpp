// The error block the application object installs as the run time's: it
// hands every error object to the framework's error handler. Until the
// error reporting layer puts its handler in, an interim one shows the error
// on the screen and ends the program with exit code 1.
#pragma once

#include "platform/rt/value.hpp"

namespace orb {

// Replaces the framework's error handler (nullptr: the interim one);
// returns the previous. Takes effect at once, also after Init.
rt::Block setFrameworkErrorHandler(rt::Block handler);

// The block Init installs: it calls whatever handler is current.
rt::Block frameworkErrorBlock();

}  // namespace orb
