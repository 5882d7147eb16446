// Reading input inside a handler that waits for the user (an interactive
// move, the release after a double click): the keyboard and the mouse
// event queue, with an idle wait for the host while nothing has come.
#pragma once

#include <optional>

#include "orbel/platform/rt/value.hpp"

namespace orb {

// A waiting key, taken; 0 when none.
int takeKey();
// The next mouse event {button, row, column, buttons, type}, or null.
rt::Array takeMouseEvent();
// Waits for host input (the program's idle turn).
void waitForInput();
// Reads mouse events, waiting as long as it takes, until a release of the
// button (any button when 0) arrives.
void awaitRelease(int button = 0);

// Fields of a mouse event.
int mouseButton(const rt::Array& m);
int mouseRow(const rt::Array& m);
int mouseCol(const rt::Array& m);
int mouseType(const rt::Array& m);

}  // namespace orb
