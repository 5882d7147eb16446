// Browses: the browse view and its columns.
#pragma once

#include "orbel/browse/bcolumn.hpp"
#include "orbel/browse/vbrowse.hpp"
