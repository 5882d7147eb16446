// Composition of screen rectangles from the window images and the open
// menu-bar areas of the top window, straight into video memory.
#pragma once

#include <functional>

#include "engine/owner_map.hpp"
#include "engine/window_entry.hpp"
#include "orbel/engine/rect.hpp"

namespace orb::engine {

// Composes r (clamped to the screen) into video memory, each cell painted
// once by its owner.
void repaintScreen(const Rect& r);
// The same for a caller that has hidden the pointer itself and shows it
// again afterwards (a mode change, which rebuilds the pointer in between).
void repaintWithPointerHidden(const Rect& r);

// Which window owns each screen cell now (brought up to date first).
const OwnerMap& currentOwners();

// Sees every paint step (a rectangle taken from one window or one menu-bar
// area) and every repaint; for tests and measurements.
struct PaintObserver {
  std::function<void(const Rect&, const WindowEntry* window, const MenuBarArea* area)> paint;
  std::function<void(const Rect&)> repaint;
};
PaintObserver setPaintObserver(PaintObserver observer);  // returns the previous one

}  // namespace orb::engine
