// Readers of a mouse record's data {button, row, column, button state}.
#pragma once

#include "orbel/platform/rt/value.hpp"

namespace orb::controls {

// Element n (1-based) of the data; 0 when it holds no number there.
int mouseDatum(const rt::Array& aEvent, int n);
inline int mouseButton(const rt::Array& aEvent) { return mouseDatum(aEvent, 1); }
inline int mouseRow(const rt::Array& aEvent) { return mouseDatum(aEvent, 2); }
inline int mouseCol(const rt::Array& aEvent) { return mouseDatum(aEvent, 3); }
// The left button is down (bit 0 of the button state).
inline bool leftDown(const rt::Array& aEvent) { return (mouseDatum(aEvent, 4) & 1) != 0; }
// A release of the left button.
bool leftReleased(const rt::Array& aEvent);
// A press of the left button.
bool leftPressed(const rt::Array& aEvent);

}  // namespace orb::controls
