// The one-line description of a run-time error that the error handler
// shows and logs.
#pragma once

#include <string>

#include "orbel/platform/rt/error.hpp"

namespace orb {

// "Error BASE/1099  Argument error: SOMEWHERE"; "Warning " for a severity
// of 1 or less, "???" for a missing subsystem name or code (empty, 0).
std::string ERRORMESSA(const rt::Error& e);

}  // namespace orb
