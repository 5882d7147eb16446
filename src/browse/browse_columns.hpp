// The columns the array and table browses add to their engine.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "orbel/browse/column_args.hpp"
#include "orbel/browse/vbrowse.hpp"
#include "orbel/platform/tbrowse/column.hpp"

namespace orb::browse {

// A column on `block` with the picture, footing and colour block asked
// for (the focus pair unless given), and a width when one is given,
// added to the browse's engine.
tbrowse::ColumnPtr addColumn(TVBrowse& b, const std::string& heading, rt::Value block, const ColumnArgs& a,
                             std::optional<int> width);

// The engine's right edge - its left edge: the width of a column that
// fills the browse.
int fullWidth(const TVBrowse& b);

// AddColumn's arguments by message.
ColumnArgs columnArgsFrom(std::span<const rt::Value> args);

}  // namespace orb::browse
