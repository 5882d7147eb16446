// What the registry needs of the menu-bar areas (in menu_areas.cpp).
#pragma once

#include "engine/window_entry.hpp"

namespace orb::engine {

// Frees every area of the window (images unpinned and released).
void freeMenuAreas(WindowEntry& w);

}  // namespace orb::engine
