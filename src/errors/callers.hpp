// The callers of a failed operation, as the error report lists them.
#pragma once

#include <string>
#include <vector>

#include "platform/rt/callstack.hpp"

namespace orb {

// The frames of the program's own functions from the one that raised the
// error outwards: the run time's raise and the handler are left out, and
// so are the standard and C libraries. Called outside any raise, the
// frames from the caller outwards.
std::vector<rt::StackFrame> errorCallers();

// Whether a frame is of the program's own code rather than of the standard
// or C libraries.
bool isProgramFrame(const rt::StackFrame& f);

// "Called from module: divide" padded to 50, then "(Line: 123)", one a frame.
std::vector<std::string> callerLines(const std::vector<rt::StackFrame>& frames);

}  // namespace orb
