// Repainting screen rectangles from the window images, the view origin of
// large client images, and the frame image operations.
#pragma once

#include <optional>

#include "orbel/engine/window_status.hpp"

namespace orb {

// Recomposes a screen rectangle from all windows and open menu-bar areas.
void VWREPAREA(int nTop, int nLeft, int nBottom, int nRight);
// Sets the view origin of the current output window's current status, or
// of a window (not the desktop) for a status 1-3.
bool VWSCROLLIM(int nRow, int nCol, std::optional<int> nHandle = {}, std::optional<int> nStatus = {});
inline bool VWSCROLLIM(int nRow, int nCol, int nHandle, WindowStatus s) {
  return VWSCROLLIM(nRow, nCol, nHandle, statusNumber(s));
}
// Copies the visible client straight to the screen when the current output
// window is the top window; false otherwise.
bool VWREFIM();
// Sets the attribute of a rectangle of the current output window's frame
// image (frame coordinates, clamped to the image). Nothing is shown.
void VWBOXATTR(int nTop, int nLeft, int nBottom, int nRight, int nColor);
// Blanks the whole frame image of the current output window (attribute 7).
void VWCLEARBOX();

}  // namespace orb
