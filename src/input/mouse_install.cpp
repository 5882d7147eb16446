// Installing the driver's call-back, removing it, and setting the mouse up
// again after a change of screen height.
#include "input/mouse_state.hpp"
#include "input/pointer.hpp"
#include "input/screen_cells.hpp"
#include "orbel/input/mouse.hpp"
#include "platform/machine/adapter.hpp"
#include "platform/machine/machine.hpp"

namespace orb::input {

namespace {

using machine::pc;

constexpr uint16_t kReset = 0x00;
constexpr uint16_t kSetHandler = 0x0C;
constexpr uint16_t kMickeyRatio = 0x0F;

bool resetDriver() { return callDriver(kReset).ax != 0; }

void installHandler() { callDriver(kSetHandler, cond::kAllEvents, 0, onDriverReport); }

void setMickeyRatio() { callDriver(kMickeyRatio, 1, 1); }

void readCharHeight() { mouseState().charHeight = pc().read8(machine::bda::kCharHeight); }

void emptyQueue(MouseState& m) {
  m.queue.clear();
  m.dragging = m.repeating = false;
}

}  // namespace

void mouseModeChanged() {
  MouseState& m = mouseState();
  if (!m.installed) return;
  loadPointerMasks();
  readCharHeight();
  applyRange(wholeScreen());
  const Range r = m.range;
  placePointer(r.bottom / 2, r.right / 2);
}

void resetMouse() {
  resetMouseState();
  resetPointer();
}

}  // namespace orb::input

namespace orb {

bool MINSTALL(bool graphic) {
  input::MouseState& m = input::mouseState();
  // Switching kinds: the old pointer leaves the screen first.
  if (m.installed) input::erasePointer();
  m.installed = false;
  if (!input::resetDriver()) {
    m.graphic = m.visible = false;
    return false;
  }
  input::emptyQueue(m);
  input::readCharHeight();
  m.graphic = graphic && machine::adapterCode() >= machine::kFirstGlyphAdapter;
  input::setPointerShape(pointer_shape::kArrow);
  input::loadPointerMasks();
  input::installHandler();
  m.installed = true;
  if (m.graphic) input::redrawPointer();
  input::setMickeyRatio();
  input::applyRange(input::wholeScreen());
  return true;
}

void MUNINSTALL() {
  input::hidePointer();
  input::resetDriver();
  input::MouseState& m = input::mouseState();
  m.installed = m.graphic = m.visible = false;
}

bool MISMOUSE() { return input::mouseState().installed || input::resetDriver(); }

bool MACTIVE() { return input::mouseState().installed; }

bool MISGRAPHIC() { return input::mouseState().graphic; }

void MREADAPT(std::optional<int> /*rows*/) {
  const bool shown = input::mouseState().visible;
  if (shown) input::hidePointer();
  input::mouseModeChanged();
  if (shown) input::showPointer();
}

}  // namespace orb
