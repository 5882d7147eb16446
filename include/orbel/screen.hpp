// The run time's screen functions, which write into the current output window.
#pragma once

#include "orbel/platform/screen/screen.hpp"
