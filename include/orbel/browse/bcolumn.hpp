// The browse engine's column type as a class of the framework: TBColumn()
// answers the prototype of the class "TBCOLUMN", so that
// TBColumn():New(heading, block) makes an engine column. The engine's own
// class, browseEngineClass, is made in engine_class.cpp.
#pragma once

#include <memory>
#include <string>

#include "orbel/objects/objects.hpp"
#include "orbel/platform/rt/value.hpp"
#include "orbel/platform/tbrowse/column.hpp"

namespace orb {

class TControl;

// The class function: registers the class on the first call; answers the prototype.
rt::Value TBColumn();
const objects::Class& bColumnClass();
// The engine's class ("TBROWSE"), made on the first call: a browse's oBrw
// answers its moves, display operations and queries by name.
const objects::Class& browseEngineClass();
// A new column, made as New does: from a heading and a data block.
tbrowse::ColumnPtr newColumn(std::string heading, rt::Value block);
// The block that picks the focus pair: (1, 3) while the browse has the
// focus, (1, 2) when not.
rt::Value focusColourBlock(const std::weak_ptr<TControl>& oBrw);

}  // namespace orb
