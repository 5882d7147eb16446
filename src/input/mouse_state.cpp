#include "input/mouse_state.hpp"

#include <memory>
#include <utility>

#include "platform/machine/machine.hpp"

namespace orb::input {

namespace {
std::unique_ptr<MouseState>& current() {
  static auto state = std::make_unique<MouseState>();
  return state;
}
}  // namespace

MouseState& mouseState() { return *current(); }

void resetMouseState() { current() = std::make_unique<MouseState>(); }

machine::Regs callDriver(uint16_t function, int cx, int dx, machine::MouseHandler handler) {
  machine::Regs r;
  r.ax = function;
  r.cx = static_cast<uint16_t>(cx);
  r.dx = static_cast<uint16_t>(dx);
  r.handler = std::move(handler);
  machine::pc().int33(r);
  return r;
}

int32_t ticksNow() { return static_cast<int32_t>(machine::pc().read32(machine::bda::kTicks)); }

}  // namespace orb::input
