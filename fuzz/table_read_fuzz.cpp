// The table reader on arbitrary files: opening, moving and reading every
// field either works or raises a run-time error through the error block,
// whose default answer leaves a consistent position; nothing crashes, and
// every value has its field's type.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "orbel/platform/db/db.hpp"
#include "orbel/platform/rt/error.hpp"
#include "support/error_recorder.hpp"
#include "table_input.hpp"

namespace {

namespace db = orb::db;
namespace rt = orb::rt;
using orb::fuzz::Bytes;
using orb::fuzz::DataRoot;

constexpr int64_t kMaxReads = 200;  // records read in full per input: keeps each run short

void checkPosition() {
  const int64_t n = db::recno(), last = db::lastrec();
  ORB_FUZZ_CHECK(n >= 1 && n <= last + 1, "recno " + std::to_string(n) + " of " + std::to_string(last));
  ORB_FUZZ_CHECK(db::eof() == (n == last + 1), "eof at " + std::to_string(n) + " of " + std::to_string(last));
  ORB_FUZZ_CHECK(!db::eof() || !db::deleted(), "the end of file is deleted");
}

void checkValue(const rt::Value& v, char type, int width) {
  switch (type) {
    case 'C': ORB_FUZZ_CHECK(v.isString() && static_cast<int>(v.asString().size()) == width, "C value"); break;
    case 'N': ORB_FUZZ_CHECK(v.isNumber(), "N value"); break;
    case 'L': ORB_FUZZ_CHECK(v.isLogical(), "L value"); break;
    case 'D': ORB_FUZZ_CHECK(v.isDate(), "D value"); break;
    case 'M': ORB_FUZZ_CHECK(v.isString(), "M value"); break;
    default: orb::fuzz::fail("a field of unknown type was opened", std::string(1, type));
  }
}

void readAllFields() {
  const rt::Array st = db::dbStruct();
  ORB_FUZZ_CHECK(static_cast<int>(st->size()) == db::fcount(), "dbStruct and fcount disagree");
  for (int i = 1; i <= db::fcount(); ++i) {
    const rt::Array row = (*st)[static_cast<size_t>(i - 1)].asArray();
    const rt::Value v = db::fieldGet(i);
    checkValue(v, (*row)[1].asString()[0], static_cast<int>((*row)[2].asNumber()));
    ORB_FUZZ_CHECK(db::fieldPos(db::fieldName(i)) >= 1, "field " + db::fieldName(i) + " has no position");
  }
}

void checkErrors(const rt::testing::ErrorRecorder& errors) {
  for (const auto& e : errors.errors) {
    ORB_FUZZ_CHECK(e->genCode == rt::gen::kCorruption || e->genCode == rt::gen::kOpen || e->genCode == rt::gen::kRead,
                   rt::errorMessage(*e));
  }
}

}  // namespace

// Flags: bit 0 shared, bit 1 read-only, bit 2 with a memo file. The script
// after the files: one move a byte (and its argument).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DataRoot::clear();
  Bytes in(data, size);
  const orb::fuzz::TableInput table = orb::fuzz::readTableInput(in);
  orb::fuzz::putTable(table);
  rt::testing::ErrorRecorder errors{rt::Value(false)};  // false: take the default

  if (db::dbUseArea(false, "", "FUZZ", {}, (table.flags & 1) != 0, (table.flags & 2) != 0)) {
    checkPosition();
    const int64_t last = db::lastrec();
    for (int64_t n = 1; n <= last && n <= kMaxReads; ++n) {
      db::dbGoto(n);
      checkPosition();
      readAllFields();
    }
    for (int moves = 0; !in.empty() && moves < 64; ++moves) {
      switch (in.u8() % 6) {
        case 0: db::dbSkip(static_cast<int8_t>(in.u8())); break;
        case 1: db::dbGoto(static_cast<int16_t>(in.u16())); break;
        case 2: db::dbGoTop(); break;
        case 3: db::dbGoBottom(); break;
        case 4: db::dbSkip(0); break;
        default: db::dbGoto(static_cast<int64_t>(in.u32()) * 65536); break;
      }
      checkPosition();
      readAllFields();
    }
    db::dbCloseAll();
  }
  checkErrors(errors);
  return 0;
}
