// The positional arguments that the array, table and file browses take by
// message: the rectangle, their own arguments, then the browse view's in
// their order (the action ahead of the help line); and the items the list
// and combo boxes take.
#pragma once

#include <cstddef>
#include <span>

#include "orbel/browse/vbrowse.hpp"

namespace orb::browse {

// The rectangle from positions 0-3 and the browse view's arguments from
// position `from` on.
VBrowseArgs subclassViewArgs(std::span<const rt::Value> args, size_t from);

// The array at position i; null for NIL, an argument error for anything else.
rt::Array itemsAt(std::span<const rt::Value> args, size_t i);

}  // namespace orb::browse
