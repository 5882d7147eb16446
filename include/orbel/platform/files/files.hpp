// The file services on DOS-style paths, all in one include.
#pragma once

#include "orbel/platform/files/directory.hpp"
#include "orbel/platform/files/dos_error.hpp"
#include "orbel/platform/files/dospath.hpp"
#include "orbel/platform/files/file_ops.hpp"
#include "orbel/platform/files/handles.hpp"
