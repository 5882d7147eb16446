/*
 * Builds the error from the operation's name and arguments, marking it defaultable before it is
 * raised.
 */
#include "app/argument_error.hpp"

#include <utility>

#include "platform/rt/error.hpp"

namespace orb::app {

void argumentError(const char* operation, std::vector<rt::Value> args) {
  auto e = rt::baseError(rt::gen::kArg, rt::base::kArgument, operation, std::move(args));
  e->canDefault = true;
  rt::raise(e);
}

}  // namespace orb::app
