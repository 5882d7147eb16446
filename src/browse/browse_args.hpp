// The positional arguments that the array, table and file browses take by
// message: the rectangle, their own arguments, then the browse view's in
// their order (the action ahead of the help line); and the items the list
// and combo boxes take.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "controls/message_args.hpp"
#include "orbel/browse/vbrowse.hpp"

namespace orb::browse {

// The rectangle from positions 0-3 and the browse view's arguments from
// position `from` on.
VBrowseArgs subclassViewArgs(std::span<const rt::Value> args, size_t from);

// A reader for controls::readArgs: a string that, once given, is set; of
// another kind, to "" after the argument error.
inline auto givenString(std::optional<std::string>& out) {
  return [&out](controls::Args args, size_t i, const char* operation) {
    if (!rt::argAt(args, i).isNil()) out = controls::stringAt(args, i, operation);
  };
}

}  // namespace orb::browse
