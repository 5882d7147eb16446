// The end of a program the user quit at a run-time error: a plain 25 x 80
// screen in white on black with the message and the callers, then the same
// on stderr once the host has its screen back; ends through rt::quitProgram(1).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orb {

[[noreturn]] void quitWithReport(std::string_view message, const std::vector<std::string>& callerLines);

}  // namespace orb
