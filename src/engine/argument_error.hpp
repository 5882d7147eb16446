// Bad arguments to a native operation raise an argument error; the
// operation then does nothing (the error may default).
#pragma once

#include <vector>

#include "platform/rt/value.hpp"

namespace orb::engine {

void argumentError(const char* operation, std::vector<rt::Value> args);

}  // namespace orb::engine
