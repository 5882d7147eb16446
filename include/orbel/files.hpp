// Files and directories on DOS-style paths inside the data root (the working
// directory unless the program sets another).
#pragma once

#include "orbel/platform/files/files.hpp"
