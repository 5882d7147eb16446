// The mouse pointer, in one of two kinds: the text pointer inverts the
// colours of one cell (and shows a shape character for shapes other than
// the arrow); the glyph pointer stamps a pixel-exact shape into copies of the
// glyphs of the 3 × 2 cells under it, loads them under six reserved codes
// and writes those codes into the cells.
#pragma once

#include <optional>
#include <string_view>

namespace orb {

namespace pointer_shape {
constexpr int kArrow = 0;
constexpr int kHand = 1;
constexpr int kHourglass = 2;
constexpr int kMove = 3;
constexpr int kDiagonalResize = 4;
constexpr int kUserDefined = 5;
}  // namespace pointer_shape

// Returns the shape in use; with an argument (0-5) switches to it and
// redraws a visible pointer.
int MCHGCRS(std::optional<int> shape = {});

// Defines the user shape for 25-row screens (64 bytes: the OR mask's 16 rows,
// then the AND mask's, two bytes a row, left byte first) or, for any other
// row count, for 8-line characters (32 bytes, 8 rows each). Takes effect
// with MCHGCRS(5).
void MDEFGCRS(std::string_view masks, int screenRows);

// Moves the glyph pointer onto the codes D8h DBh DCh (top) DDh DEh DFh
// (bottom) instead of 0Bh 0Ch 0Dh 1Bh 1Ch 1Dh.
void MCHGCODES();

}  // namespace orb

namespace orb::input {

// For the output engine: show marks the pointer visible and draws it (when a
// mouse is installed); hide removes it; hideTextPointer removes only a text
// pointer, before video memory is written under it.
void showPointer();
void hidePointer();
void hideTextPointer();

// Redraws a visible pointer at the mouse position (the driver call-back).
void redrawPointer();
// Makes a shape (0-5) current without loading its masks.
void setPointerShape(int shape);
// Takes the current shape's masks for the screen's height and redraws.
void loadPointerMasks();
// Removes the pointer's marks from the screen, leaving the visible flag.
void erasePointer();
// Back to the arrow, the first codes and an undefined user shape.
void resetPointer();

}  // namespace orb::input
