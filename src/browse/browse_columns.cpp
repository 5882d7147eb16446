#include "browse/browse_columns.hpp"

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
  constexpr const char* op = "ADDCOLUMN";
  ColumnArgs a;
  a.xColumn = rt::argAt(args, 0);
  a.cPicture = controls::stringAt(args, 1, op);
  if (!rt::argAt(args, 2).isNil()) a.cHeading = controls::stringAt(args, 2, op);
  a.cFooting = controls::stringAt(args, 3, op);
  a.nWidth = controls::intAt(args, 4, op);
  a.bColor = rt::argAt(args, 5);
  return a;
}

}  // namespace orb::browse
