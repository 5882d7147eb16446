// The screen engine's native operations, all in one include.
#pragma once

#include "engine/hardware.hpp"
#include "engine/menu_areas.hpp"
#include "engine/output.hpp"
#include "engine/pointer_hooks.hpp"
#include "engine/registry.hpp"
#include "engine/repaint.hpp"
#include "orbel/engine/colour_attr.hpp"
