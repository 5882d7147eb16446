// Where windows stand: the interactive move and resize, the icon slots and
// their places on the screen, and the application's arrangement of all
// windows (arrange icons, tile, cascade): move_resize.cpp and arrange.cpp.
#pragma once

#include <string_view>
#include <vector>

#include "orbel/app/server_window.hpp"
#include "orbel/engine/rect.hpp"

namespace orb {

class TAplication;
class TWindow;

// Moves (lMove) or resizes the window's current area with the mouse or the
// arrow keys and Enter, an outline showing where it goes; the window takes
// the outline's last place. A double click waiting when a move starts
// toggles maximisation instead; a release waiting ends it at once.
void MOVERESIZE(TWindow& oWnd, bool lMove);

// Icon slots: 40 on a 25-row screen, 80 on 50 rows, 70 otherwise.
int usableIconSlots();
// The icon area of slot p (1-based) for an icon title: slots fill rows of
// five from the bottom of the screen up.
engine::Rect iconArea(int slot, std::string_view cIconTitle);
// Marks the first free slot of the application's 80 (0 when none is free)
// and returns it.
int markIconSlot(TAplication& app);

// The first free slot, marked; the last usable slot for every icon beyond them.
int GetIconPos(TAplication& app);
// Frees every slot, then gives every minimised window, in registration
// order, a new one and moves its icon there.
void IconArrange(TAplication& app);
// Arranges the open windows that are not minimised or excluded side by
// side, in z-order, above the rows the icons take. With none left, nothing
// changes.
void Tile(TAplication& app, const std::vector<WindowPtr>& aExclude = {});
// Moves the normal and maximised windows that are not excluded down and
// right one step each, from the bottom-most to the top one.
void Cascade(TAplication& app, const std::vector<WindowPtr>& aExclude = {});
// The registered window with that handle, or null.
WindowPtr Handle2Wnd(const TAplication& app, int nHandle);

}  // namespace orb
