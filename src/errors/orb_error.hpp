// The framework's handler of run-time errors. orb::installFramework makes
// it the application object's error handler.
#pragma once

#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb {

// 0 for a zero divisor; false, silently and with NETERR set, for a file
// another station holds or an append lock that failed, when the error can
// default. Any other error is shown in the alert with Quit, and Retry and
// Default as far as the error allows, until a button is chosen, and logged:
// Retry answers true, Default false, and Quit ends the program
// (rt::quitProgram(1)) with the message and the callers on a plain screen.
// Without an application object there is no alert: the program ends the
// same way. An error raised while the alert is up (one the alert itself
// meets, say) is not asked about: the error shown is answered Quit, logged
// once with the later one's message, and the program ends.
rt::Value ORB_ERROR(const rt::Error& e);

// The error block that hands its error object to ORB_ERROR; anything else
// it is given raises an argument error.
rt::Block orbErrorBlock();

}  // namespace orb
