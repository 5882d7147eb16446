// Windows: open, close, move, size, minimise, maximise, filters, client output.
#pragma once

#include "orbel/windows/window.hpp"
