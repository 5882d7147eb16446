// Text output into the current output window, and display batching.
#pragma once

#include <string_view>

namespace orb {

// Writes the text in attribute nColor (0-255) at the output position of the
// current target: client image, frame image or menu-bar area. Returns 0.
int VWOUT(std::string_view cText, int nColor);
// A box in window coordinates; the frame string gives top-left, top,
// top-right, right, bottom-right, bottom, bottom-left, left and optionally a
// fill character (fewer than 8: all eight are its first). Returns 0.
int VWBOX(int nTop, int nLeft, int nBottom, int nRight, std::string_view cFrame, int nColor);

// Between DISPBEGIN and the outermost DISPEND output changes the images
// only; DISPEND then repaints the current output window once. Both return false.
bool DISPBEGIN();
bool DISPEND();

}  // namespace orb
