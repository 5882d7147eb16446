// The hardware cursor follows the top window's text cursor.
#pragma once

namespace orb::engine {

// Moves the hardware cursor to the current output window's cursor when that
// window is the top window; off when the cursor lies outside the client
// zone or the window is minimised. `force` sets the shape even when the
// cursor was already shown.
void updateCursor(bool force);

}  // namespace orb::engine
