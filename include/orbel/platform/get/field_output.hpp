// Where a Get's Display writes. The run time's screen functions lie above
// the field editor, so the screen layer installs its output here; without
// one, Display shows nothing.
#pragma once

#include <string_view>

namespace orb::get {

class FieldOutput {
 public:
  virtual ~FieldOutput() = default;
  // The text at (row, col) in a colour pair ("W/B"); an empty colour is the
  // run time's own for an unselected or a selected field.
  virtual void write(int row, int col, std::string_view text, std::string_view colour, bool selected) = 0;
  virtual void placeCursor(int row, int col) = 0;
};

// Installs an output (nullptr: none); returns the previous one.
FieldOutput* setFieldOutput(FieldOutput* out);
FieldOutput* fieldOutput();

}  // namespace orb::get
