// Menu-bar areas: a window's pull-downs, each with an image of its own,
// shown above every window while open. Identifiers are the caller's.
#pragma once

#include <optional>

namespace orb {

// Adds an area to a window, or redefines the one with that identifier (its
// place in the list kept, its drawing discarded); closed, output at (0, 0).
bool VWADDMNU(int nHandle, int nId, int nTop, int nLeft, int nBottom, int nRight, bool lHitTest = true);
// Frees all areas of a window. Menu output stays as it is.
bool VWDELMNUS(int nHandle);
// Moves an area (of the top window unless a handle is given); its size stays.
bool VWMNUAREA(int nId, int nTop, int nLeft, int nBottom, int nRight, std::optional<int> nHandle = {});
// Shows an area of the top window.
bool VWOPENMNU(int nId);
// Closes an area and recomposes the screen beneath it.
bool VWCLOSEMNU(int nId, std::optional<int> nHandle = {});
// Output goes into the area (of the top window unless a handle is given).
bool VWMNUOUTON(int nId, std::optional<int> nHandle = {});
bool VWMNUOUTOF(std::optional<int> nHandle = {});
// The cell lies in an open area of the top window that counts for hit tests.
bool VWONMENUS(int nRow, int nCol);

}  // namespace orb
