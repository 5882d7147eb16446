/*
 * Reads numbers from a mouse event's data and recognises left-button presses and releases.
 */
#include "controls/mouse_data.hpp"

#include "orbel/app/event.hpp"

namespace orb::controls {

int mouseDatum(const rt::Array& aEvent, int n) {
  const rt::Value& data = eventData(aEvent);
  // Element 3 needs a size of at least 3 and is read at index 2.
  if (n < 1 || !data.isArray() || data.asArray()->size() < static_cast<size_t>(n)) return 0;
  const rt::Value& v = (*data.asArray())[static_cast<size_t>(n - 1)];
  return v.isNumber() ? static_cast<int>(v.asNumber()) : 0;
}

// The code must equal MS_RELEASED exactly.
bool leftReleased(const rt::Array& aEvent) { return eventCode(aEvent) == MS_RELEASED && mouseButton(aEvent) == 1; }

bool leftPressed(const rt::Array& aEvent) { return eventCode(aEvent) == MS_PRESSED && mouseButton(aEvent) == 1; }

}  // namespace orb::controls
