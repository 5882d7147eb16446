/*
 * Takes keys and mouse events one at a time for handlers that loop until the user finishes, and
 * reads an event's fields as numbers.
 */
#include "windows/input_wait.hpp"

#include "orbel/input/mouse.hpp"
#include "platform/display/display.hpp"
#include "platform/screen/keyboard.hpp"

namespace orb {

namespace {

// A null event, a short array or a value that is no number gives 0, so callers may read fields
// unchecked.
int field(const rt::Array& m, size_t i) {
  return m && m->size() > i && (*m)[i].isNumber() ? static_cast<int>((*m)[i].asNumber()) : 0;
}

}  // namespace

int mouseButton(const rt::Array& m) { return field(m, 0); }
int mouseRow(const rt::Array& m) { return field(m, 1); }
int mouseCol(const rt::Array& m) { return field(m, 2); }
int mouseType(const rt::Array& m) { return field(m, 4); }

int takeKey() {
  display::poll();
  return screen::nextKey() != 0 ? screen::inkey() : 0;
}

rt::Array takeMouseEvent() {
  const rt::Value e = MREADEVENT();
  return e.isArray() ? e.asArray() : nullptr;
}

// Nothing can happen between inputs that the waiting handler would see.
void waitForInput() { display::idleWait(-1); }

void awaitRelease(int button) {
  for (;;) {
    const rt::Array m = takeMouseEvent();
    if (!m || mouseType(m) == mouse_event::kHeld) {  // a held button repeats without end
      waitForInput();
      continue;
    }
    // Other events, such as drags or another button's release, are taken and dropped.
    if (mouseType(m) == mouse_event::kReleased && (button == 0 || mouseButton(m) == button)) return;
  }
}

}  // namespace orb
