#include "orbel/app/error_block.hpp"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/registry.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/quit.hpp"
#include "orbel/platform/screen/colour.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "platform/display/display.hpp"
#include "platform/rt/callstack.hpp"

namespace orb {

namespace {

// The framework's rule for a zero divisor holds here too; anything else
// ends the program, the message and the callers on the plain screen and on
// stderr, written once the host has its own screen back so that it stays.
[[noreturn]] void quitWith(const rt::Error& e) {
  VONOFF(false);
  screen::setColour("W/N");
  screen::setCursor(1);
  std::vector<std::string> lines = {rt::errorMessage(e)};
  for (const rt::StackFrame& f : rt::callStack(1))
    lines.push_back("Called from " + f.shortName + "(" + std::to_string(f.line) + ")");
  for (const std::string& line : lines) screen::qOut(line);
  display::flush();
  rt::restoreHost();
  for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  rt::quitProgram(1);
}

rt::Value interimHandler(std::span<const rt::Value> args) {
  const auto e = rt::argAt(args, 0).asObjectOf<rt::Error>();
  if (e->genCode == rt::gen::kZeroDiv) return 0;
  quitWith(*e);
}

rt::Block& current() {
  static rt::Block handler = rt::makeBlock(interimHandler);
  return handler;
}

}  // namespace

rt::Block setFrameworkErrorHandler(rt::Block handler) {
  return std::exchange(current(), handler ? std::move(handler) : rt::makeBlock(interimHandler));
}

rt::Block frameworkErrorBlock() {
  return rt::makeBlock([](std::span<const rt::Value> args) {
    const rt::Block handler = current();  // it may replace itself
    return (*handler)(args);
  });
}

}  // namespace orb
