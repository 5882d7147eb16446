// A column of the browse engine: a heading, a data block whose value each
// row shows, formatted by a picture to a width, an optional footing and a
// colour block that picks the cell's pair of colours from the browse's
// colour list.
#pragma once

#include <memory>
#include <string>

#include "orbel/platform/rt/value.hpp"

namespace orb::tbrowse {

class Column : public rt::Object, public std::enable_shared_from_this<Column> {
 public:
  Column() = default;
  Column(std::string cHeading, rt::Value bBlock) : heading(std::move(cHeading)), block(std::move(bBlock)) {}
  std::string className() const override { return "TBCOLUMN"; }

  // The block's value now (NIL without a block).
  rt::Value value() const;
  // A value as the column shows it: through the picture, cut or padded to `width`.
  std::string format(const rt::Value& v, int width) const;
  // The colour pair {normal, highlighted} (1-based indexes into the
  // browse's colour list) for a value: the colour block's answer, else defColor.
  std::pair<int, int> colours(const rt::Value& v) const;
  // The width shown: `width` when set (> 0), else the widest of the
  // heading's and footing's lines and of the formatted current value.
  int shownWidth() const;

  std::string heading;  // lines separated by ";"
  rt::Value block;      // () -> the value of the current row
  int width = 0;        // 0: from the heading, footing and value
  std::string picture;
  std::string footing;   // lines separated by ";"
  rt::Value colorBlock;  // (value) -> {normal, highlighted}; NIL: defColor
  rt::Value defColor = rt::Value(rt::makeArray({1, 2}));
  rt::Value cargo;
};

using ColumnPtr = std::shared_ptr<Column>;

}  // namespace orb::tbrowse
