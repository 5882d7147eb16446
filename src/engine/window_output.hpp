// Output into the current target while the engine is on: the current
// output window's client image, its frame image (frame output), or its
// menu-bar area (menu output); written cells reach video memory where
// they are visible.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/window_entry.hpp"
#include "orbel/engine/rect.hpp"

namespace orb::engine {

// The area that receives output while menu output is on, else null.
MenuBarArea* menuTarget();

void writeText(std::string_view text, uint8_t attr);
void setOutputPos(int row, int col);
void outputPos(int& row, int& col);

// Shows a rectangle of the client image (or, with `frame`, the frame image)
// of the current output window: the part in view is repainted on the screen.
void showImageRect(const Rect& r, bool frame);

// Control-character aware output into the client image.
void teletypeText(std::string_view text);
// Scrolls a rectangle of the target image and shows it.
void scrollTarget(const Rect& r, int rows, int cols);

// The video mode change: 25, 43 or 50 rows (others become 25) of 80 columns.
bool changeMode(int rows);

}  // namespace orb::engine
