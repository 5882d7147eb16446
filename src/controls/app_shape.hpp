// An entry of the application's shape table, read when a control draws.
#pragma once

#include <string>

namespace orb::controls {

// Entry n (1-based); "" without an application or such an entry.
std::string appShape(int n);

}  // namespace orb::controls
