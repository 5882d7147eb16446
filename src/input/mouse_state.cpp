#include "input/mouse_state.hpp"

#include <memory>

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

int32_t ticksNow() { return static_cast<int32_t>(machine::pc().read32(machine::bda::kTicks)); }

}  // namespace orb::input
