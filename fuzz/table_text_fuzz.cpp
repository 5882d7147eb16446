// The data generator's table parser on arbitrary text: it either throws its
// own InputError or gives a table whose every value has its field's type
// and fits it, and which the table services then store without an error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "input_error.hpp"
#include "orbel/platform/db/db.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "support/error_recorder.hpp"
#include "table_text.hpp"

namespace {

namespace db = orb::db;
namespace rt = orb::rt;
using orb::fuzz::DataRoot;

void checkValue(const rt::Value& v, const db::FieldSpec& f) {
  switch (f.type) {
    case 'C':
      ORB_FUZZ_CHECK(v.isString() && static_cast<int>(v.asString().size()) <= f.width, "field " + f.name);
      break;
    case 'N':
      ORB_FUZZ_CHECK(v.isNumber() && rt::str(v.asNumber(), f.width, f.decimals).find('*') == std::string::npos,
                     "field " + f.name);
      break;
    case 'L': ORB_FUZZ_CHECK(v.isLogical(), "field " + f.name); break;
    case 'D': ORB_FUZZ_CHECK(v.isDate(), "field " + f.name); break;
    default: orb::fuzz::fail("a field type the text form does not have", std::string(1, f.type));
  }
}

// What the generator does with a table it read: create it and store every record.
void store(const orb::datagen::TextTable& t) {
  rt::testing::ErrorRecorder errors;
  ORB_FUZZ_CHECK(db::dbCreate("FUZZ", t.fields), "dbCreate refused a structure the parser accepted");
  ORB_FUZZ_CHECK(db::dbUseArea(false, "", "FUZZ"), "the new table does not open");
  for (const auto& record : t.records) {
    db::dbAppend();
    for (size_t i = 0; i < record.size(); ++i) db::fieldPut(static_cast<int>(i + 1), record[i]);
  }
  ORB_FUZZ_CHECK(errors.errors.empty(), rt::errorMessage(*errors.errors[0]));
  ORB_FUZZ_CHECK(db::lastrec() == static_cast<int64_t>(t.records.size()), "record count");
  db::dbCloseAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DataRoot::clear();
  DataRoot::put("FUZZ.tbl", std::string_view(reinterpret_cast<const char*>(data), size));
  orb::datagen::TextTable table;
  try {
    table = orb::datagen::readTableText(DataRoot::get() / "FUZZ.tbl");
  } catch (const orb::datagen::InputError& e) {
    ORB_FUZZ_CHECK(std::string(e.what()).find("FUZZ.tbl") != std::string::npos, e.what());
    return 0;
  }
  ORB_FUZZ_CHECK(table.name == "FUZZ" && !table.fields.empty(), table.name);
  ORB_FUZZ_CHECK(table.records.size() == table.lines.size(), "a line for each record");
  for (size_t r = 0; r < table.records.size(); ++r) {
    ORB_FUZZ_CHECK(table.records[r].size() == table.fields.size(), "values in record " + std::to_string(r + 1));
    ORB_FUZZ_CHECK(r == 0 || table.lines[r] > table.lines[r - 1], "record lines out of order");
    for (size_t i = 0; i < table.fields.size(); ++i) checkValue(table.records[r][i], table.fields[i]);
  }
  store(table);
  return 0;
}
