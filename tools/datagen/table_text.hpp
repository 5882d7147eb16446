// A table as readable text (data/<NAME>.tbl, UTF-8):
//
//   # comment lines start with '#'; blank lines are skipped
//   NAME C 30 | PRICE N 8 2 | DEALER L 1 | SINCE D 8     <- the structure
//   Some Company | 12.50 | T | 19940301                   <- one record a line
//
// Values lie between the '|' separators, with the blanks around them
// dropped. Character values may not be wider than the field; numbers must
// fit the width and may not have more decimals than the field; logicals are
// T or F; dates YYYYMMDD or blank. Memo fields have no text form.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "orbel/platform/db/db.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb::datagen {

struct TextTable {
  std::filesystem::path source;
  std::string name;  // the file's base name: the table's name
  std::vector<db::FieldSpec> fields;
  std::vector<std::vector<rt::Value>> records;  // values in code page 850
  std::vector<int> lines;                       // the source line of each record
};

// Throws InputError for anything that does not follow the form.
TextTable readTableText(const std::filesystem::path& file);

}  // namespace orb::datagen
