// The array browse: each element of an array is one row, nPtr the current
// one. Columns show the element itself, an element of it (when the items
// are arrays) or whatever a block answers.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "orbel/browse/column_args.hpp"
#include "orbel/browse/vbrowse.hpp"
#include "orbel/platform/rt/value.hpp"
#include "orbel/platform/tbrowse/column.hpp"

namespace orb {

// Init's arguments: the rectangle and the browse view's arguments in
// `view`, and the array browse's own.
struct ArrBrowseArgs {
  VBrowseArgs view{};
  rt::Array aItems{};      // null: an empty array
  std::string cColName{};  // the name of the control's Get
  bool lSingle = false;    // one column showing the item itself
};

class TArrBrowse : public TVBrowse {
 public:
  static const objects::Class& classInfo();
  const objects::Class& objectClass() const override { return classInfo(); }

  TArrBrowse() = default;  // the prototype

  static std::shared_ptr<TArrBrowse> New(const ArrBrowseArgs& args);
  void Init(const ArrBrowseArgs& args);
  static ArrBrowseArgs argsFrom(std::span<const rt::Value> args);

  // xColumn: a block, or a number k for element k of the current item.
  // Width: the engine's right edge - its left edge unless given; colour
  // block: the focus pair unless given. The column added, null (and an
  // argument error) for a column of another kind.
  tbrowse::ColumnPtr AddColumn(const ColumnArgs& a);
  // One column, headed by the Get's name, showing the item itself as wide
  // as the engine; the browse's own horizontal bar goes.
  void AddSingle();

  // The moves of the engine's blocks: the first, the last, and n on (back
  // for n < 0) within the items, answering how far it went.
  void goFirst() { nPtr = 1; }
  void goLast() { nPtr = itemCount(); }
  int64_t skip(int64_t n);
  int itemCount() const { return aItem ? static_cast<int>(aItem->size()) : 0; }
  // The current item; NIL when nPtr is outside the array.
  rt::Value current() const;

  rt::Array aItem;
  int nPtr = 1;
};

using TArrBrowsePtr = std::shared_ptr<TArrBrowse>;

}  // namespace orb
