// The machine's text screen read as a user reads it: a row's characters in
// UTF-8, and where a text shows. Tests and the action benchmark look at the
// screen through it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace orb::machine {
class Machine;
}

namespace orb::display {

// The characters of `count` cells of a row from `col` (cut at the row's end).
std::string rowText(const machine::Machine& m, int row, int col, int count);
// Every row, joined by '\n'.
std::string screenText(const machine::Machine& m);
// The first row and column where the text shows, or {-1, -1}.
std::pair<int, int> findText(const machine::Machine& m, std::string_view utf8);

}  // namespace orb::display
