#include "orbel/browse/arr_browse.hpp"

#include <algorithm>

#include "browse/browse_blocks.hpp"
#include "browse/browse_columns.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb {

std::shared_ptr<TArrBrowse> TArrBrowse::New(const ArrBrowseArgs& args) {
  auto b = std::make_shared<TArrBrowse>();
  b->Init(args);
  return b;
}

void TArrBrowse::Init(const ArrBrowseArgs& a) {
  VBrowseArgs view = a.view;
  view.lWndScroll = false;
  TVBrowse::Init(view);
  oGet->Name = a.cColName;
  aItem = a.aItems ? a.aItems : rt::array(0);
  nPtr = 1;
  const auto me = std::static_pointer_cast<TArrBrowse>(self());
  setDataSource(browse::weakBlock(me, [](TArrBrowse& b, auto) { b.goFirst(); }),
                browse::weakBlock(me, [](TArrBrowse& b, auto) { b.goLast(); }),
                browse::weakBlock(me, [](TArrBrowse& b, auto args) { return b.skip(browse::skipCount(args)); }));
  bRecNo = browse::weakBlock(me, [](TArrBrowse& b, auto) { return b.nPtr; });
  bCount = browse::weakBlock(me, [](TArrBrowse& b, auto) { return b.itemCount(); });
  if (a.lSingle) AddSingle();
}

// A position outside the items (a list box may be given one) moves only
// back into them.
int64_t TArrBrowse::skip(int64_t n) {
  const int64_t count = itemCount();
  if (count == 0 || n == 0 || (n > 0 && nPtr >= count) || (n < 0 && nPtr <= 1)) return 0;
  const int64_t target = std::clamp<int64_t>(nPtr + n, 1, count);
  const int64_t moved = target - nPtr;
  nPtr = static_cast<int>(target);
  return moved;
}

rt::Value TArrBrowse::current() const {
  if (!aItem || nPtr < 1 || nPtr > itemCount()) return {};
  return (*aItem)[static_cast<size_t>(nPtr - 1)];
}

tbrowse::ColumnPtr TArrBrowse::AddColumn(const ColumnArgs& a) {
  rt::Value block = a.xColumn;
  if (a.xColumn.isNumber()) {
    const auto k = static_cast<int64_t>(a.xColumn.asNumber());
    block = browse::weakBlock(std::static_pointer_cast<TArrBrowse>(self()), [k](TArrBrowse& b, auto) {
      const rt::Value item = b.current();
      if (!item.isArray() || k < 1 || k > static_cast<int64_t>(item.asArray()->size())) return rt::Value();
      return (*item.asArray())[static_cast<size_t>(k - 1)];
    });
  } else if (!a.xColumn.isBlock()) {
    rt::argumentError("ADDCOLUMN", {a.xColumn});
    return nullptr;
  }
  return browse::addColumn(*this, a.cHeading.value_or(""), block, a, a.nWidth.value_or(browse::fullWidth(*this)));
}

void TArrBrowse::AddSingle() {
  AddColumn({.xColumn = browse::weakBlock(std::static_pointer_cast<TArrBrowse>(self()),
                                          [](TArrBrowse& b, auto) { return b.current(); }),
             .cHeading = oGet->Name});
  sbHorz = nullptr;
}

}  // namespace orb
