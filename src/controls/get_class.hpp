// The field editor as the class registry knows it, so that messages reach
// a control's Get object by name (VarGet and VarPut of a control go on to it).
#pragma once

#include "orbel/objects/objects.hpp"

namespace orb {

const objects::Class& getClass();

}  // namespace orb
