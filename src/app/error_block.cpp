#include "orbel/app/error_block.hpp"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/registry.hpp"
#include "errors/orb_error.hpp"
#include "platform/display/display.hpp"
#include "platform/rt/callstack.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/screen/colour.hpp"
#include "orbel/platform/screen/screen.hpp"

namespace orb {

namespace {

void show(const std::string& line) {
  screen::qOut(line);
  std::fprintf(stderr, "%s\n", line.c_str());
}

// The framework's rule for a zero divisor holds here too; anything else
// ends the program, the message and the callers on the plain screen (and
// on stderr, which outlives the terminal's alternate screen).
[[noreturn]] void quitWith(const rt::Error& e) {
  VONOFF(false);
  screen::setColour("W/N");
  screen::setCursor(1);
  show(rt::errorMessage(e));
  for (const rt::StackFrame& f : rt::callStack(1))
    show("Called from " + f.shortName + "(" + std::to_string(f.line) + ")");
  display::flush();
  std::fflush(stderr);
  std::exit(1);
}

rt::Value interimHandler(std::span<const rt::Value> args) {
  const auto e = rt::argAt(args, 0).asObjectOf<rt::Error>();
  if (e->genCode == rt::gen::kZeroDiv) return 0;
  quitWith(*e);
}

rt::Block& current() {
  static rt::Block handler = orbErrorBlock();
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
