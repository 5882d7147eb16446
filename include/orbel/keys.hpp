// The run time's key codes.
#pragma once

#include "orbel/platform/machine/keycodes.hpp"
