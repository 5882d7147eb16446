// Which window or open menu-bar area lies over a screen cell.
#pragma once

namespace orb::engine {

// The cell lies in an open menu-bar area of the top window (with
// needHitTest, only areas that count for hit tests).
bool overOpenArea(int row, int col, bool needHitTest);
// No window above the current output window, nor an open area of the top
// window, covers the cell.
bool cellVisible(int row, int col);

}  // namespace orb::engine
