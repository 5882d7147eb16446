#include "input/array_args.hpp"

#include <utility>

#include "orbel/platform/rt/error.hpp"

namespace orb::input {

void raiseArgumentError(const char* operation, std::vector<rt::Value> args) {
  rt::raise(rt::baseError(rt::gen::kArg, rt::base::kArgument, operation, std::move(args)));
}

}  // namespace orb::input
