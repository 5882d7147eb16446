// Colour specifications ("W+/B") and attribute bytes, and the run time's colour setting.
#pragma once

#include "orbel/engine/colour_attr.hpp"
#include "orbel/platform/screen/colour.hpp"
