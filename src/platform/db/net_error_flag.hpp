// The run time's network error flag: set when an open or an append meets a
// lock another station holds, so that the program can test for it instead
// of being interrupted.
#pragma once

#include <optional>

namespace orb {

// The flag as it was; with an argument sets it.
bool NETERR(std::optional<bool> lNewError = {});

}  // namespace orb
