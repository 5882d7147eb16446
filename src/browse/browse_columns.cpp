#include "browse/browse_columns.hpp"

#include "browse/browse_args.hpp"
#include "controls/message_args.hpp"
#include "orbel/browse/bcolumn.hpp"

namespace orb::browse {

tbrowse::ColumnPtr addColumn(TVBrowse& b, const std::string& heading, rt::Value block, const ColumnArgs& a,
                             std::optional<int> width) {
  tbrowse::ColumnPtr column = newColumn(heading, std::move(block));
  column->picture = a.cPicture;
  column->footing = a.cFooting;
  if (width) column->width = *width;
  column->colorBlock = a.bColor.isNil() ? focusColourBlock(std::static_pointer_cast<TControl>(b.self())) : a.bColor;
  b.oBrw->addColumn(column);
  return column;
}

int fullWidth(const TVBrowse& b) { return b.oBrw->nRight() - b.oBrw->nLeft(); }

ColumnArgs columnArgsFrom(std::span<const rt::Value> args) {
  ColumnArgs a;
  controls::readArgs(args, 0, "ADDCOLUMN", a.xColumn, a.cPicture, givenString(a.cHeading), a.cFooting, a.nWidth,
                     a.bColor);
  return a;
}

}  // namespace orb::browse
