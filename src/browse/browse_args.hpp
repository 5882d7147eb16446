// The positional arguments that the array, table and file browses take by
// message: the rectangle, their own arguments, then the browse view's in
// their order (the action ahead of the help line).
#pragma once

#include <cstddef>
#include <span>

#include "orbel/browse/vbrowse.hpp"

namespace orb::browse {

// The rectangle from positions 0-3 and the browse view's arguments from
// position `from` on.
VBrowseArgs subclassViewArgs(std::span<const rt::Value> args, size_t from);

}  // namespace orb::browse
