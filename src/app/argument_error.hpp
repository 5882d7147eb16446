// Bad arguments to a framework operation raise an argument error naming the
// operation; the operation then does nothing (the error may default).
#pragma once

#include <vector>

#include "platform/rt/value.hpp"

namespace orb::app {

void argumentError(const char* operation, std::vector<rt::Value> args);

}  // namespace orb::app
