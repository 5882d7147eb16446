// The file services on DOS-style paths, all in one include.
#pragma once

#include "platform/files/directory.hpp"
#include "platform/files/dos_error.hpp"
#include "platform/files/dospath.hpp"
#include "platform/files/file_ops.hpp"
#include "platform/files/handles.hpp"
