// A view's colours: the application's colour list for its kind of view,
// each non-empty item of its own colour string put in the default's place.
#pragma once

#include "orbel/platform/rt/value.hpp"

namespace orb::controls {

// cColor: a string of colour specifications (NIL: none), or an array of
// them, taken as it is. Anything else is an argument error and counts as none.
rt::Array kindColours(int kind, const rt::Value& cColor);

}  // namespace orb::controls
