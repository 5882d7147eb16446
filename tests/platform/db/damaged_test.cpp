// Damaged tables: every way a header, a record or a memo can be broken
// raises a corruption error that says what is wrong, and nothing broken is
// ever handed out as a record or a value.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>

#include "db_fixture.hpp"
#include "platform/db/table_layout.hpp"

namespace orb::db {
namespace {

namespace fs = std::filesystem;

// BAD: NAME C 10, AGE N 3, ACTIVE L, BORN D, NOTES M; two records, the
// first with a memo in block 1.
constexpr size_t kHeader = kPrefixSize + 5 * kDescriptorSize + 1;
// The deletion mark, then the widths of the five fields: 33 bytes in all.
constexpr size_t kRecord = 1 + 10 + 3 + 1 + 8 + 10;
// Fields count from 1, as in fieldPut, so field 1 starts right after the prefix.
constexpr size_t kDescriptor(int field) { return kPrefixSize + static_cast<size_t>(field - 1) * kDescriptorSize; }
// Records count from 1 too, and offset 0 is the deletion mark. The age of record 2 is at kHeader +
// 33 + 11.
constexpr size_t kAt(int record, size_t offset) { return kHeader + static_cast<size_t>(record - 1) * kRecord + offset; }
// Offsets within a record, the deletion mark included: NAME takes bytes 1 to 10, so AGE starts at
// 11. They must change along with kRecord when a field changes.
constexpr size_t kAge = 11, kActive = 14, kBorn = 15, kNotes = 23;

// Low byte first: 5000, which is 0x1388, is stored as 88 13. The bytes must already exist, since
// nothing is appended.
void putLe16(std::string& bytes, size_t at, int v) {
  bytes[at] = static_cast<char>(v & 0xFF);
  bytes[at + 1] = static_cast<char>(v >> 8);
}

// Also low byte first; the value is unsigned so that counts up to 0xFFFFFFFF can be written.
void putLe32(std::string& bytes, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i, v >>= 8) bytes[at + i] = static_cast<char>(v & 0xFF);
}

// The step at which the damage has to be noticed. Steps before it must succeed, so damage inside a
// record does not keep the table from opening.
enum class Stage { kOpen, kGotoRecord2, kField };

// One way to break the pair of files: damage edits copies of the good bytes in memory, and the
// remaining members say where the error must appear and what it must say.
struct Damage {
  const char* what;
  std::function<void(std::string& dbf, std::string& dbt)> damage;
  Stage stage;
  int field;  // for kField: which field of record 1 (or 2 when negative) is read
  // A part of the error's description, not the whole text.
  const char* detail;
  // The file the error must name; cases blamed on the memo file give BAD.DBT instead.
  const char* file = "BAD.DBF";
};

// Builds a good table through the public calls and keeps its bytes, so each case can break a fresh
// copy at a known offset.
class DamagedTest : public testing::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ASSERT_TRUE(dbCreate(
        "GOOD",
        {{"NAME", 'C', 10, 0}, {"AGE", 'N', 3, 0}, {"ACTIVE", 'L', 1, 0}, {"BORN", 'D', 8, 0}, {"NOTES", 'M', 10, 0}}));
    ASSERT_TRUE(dbUseArea(false, "", "GOOD"));
    dbAppend();
    fieldPut(1, "First");
    // Only the first record gets a memo. The second keeps an empty NOTES, which the memo write
    // test relies on.
    fieldPut(5, "a memo");
    dbAppend();
    fieldPut(1, "Second");
    fieldPut(2, 20);
    dbCloseArea();
    // Read after the area is closed, so these are the bytes of a finished table.
    dbf_ = contents(host("GOOD.DBF"));
    dbt_ = contents(host("GOOD.DBT"));
    // The last byte is the end mark. If this fails, the offsets above no longer fit the layout and
    // the damage would land in the wrong place.
    ASSERT_EQ(dbf_.size(), kHeader + 2 * kRecord + 1);
  }

  // Tests copy these and never change them.
  std::string dbf_, dbt_;
};

TEST_F(DamagedTest, EveryDamageIsReportedWhereItIsMet) {
  // Each case breaks one thing, and the expected text shows which check has to catch it: a record
  // length of 30 disagrees with the fields' 33, while 0 is reported as too small. The good memo
  // file has 1024 bytes, two blocks of 512, so block 2 starts exactly at its end and block 3 is
  // the first one past it. Cutting the file to four bytes of block 1 leaves "a me" without an end
  // mark; the table still opens, and the error comes when the memo is read.
  const Damage damages[] = {
      {"empty file", [](std::string& f, std::string&) { f.clear(); }, Stage::kOpen, 0, "shorter than a table header"},
      {"not a table", [](std::string& f, std::string&) { f[0] = 0x30; }, Stage::kOpen, 0, "not a dBASE III table"},
      {"header length too small", [](std::string& f, std::string&) { putLe16(f, 8, 40); }, Stage::kOpen, 0,
       "too short to hold a field"},
      {"header longer than the file", [](std::string& f, std::string&) { putLe16(f, 8, 5000); }, Stage::kOpen, 0,
       "shorter than its header"},
      {"descriptors without end mark", [](std::string& f, std::string&) { f[kHeader - 1] = 'X'; }, Stage::kOpen, 0,
       "no end mark"},
      {"record length mismatch", [](std::string& f, std::string&) { putLe16(f, 10, 30); }, Stage::kOpen, 0,
       "does not match the fields"},
      {"record length zero", [](std::string& f, std::string&) { putLe16(f, 10, 0); }, Stage::kOpen, 0,
       "record length is too small"},
      {"unknown field type", [](std::string& f, std::string&) { f[kDescriptor(1) + 11] = 'X'; }, Stage::kOpen, 0,
       "unknown type 'X'"},
      {"numeric width", [](std::string& f, std::string&) { f[kDescriptor(2) + 16] = 30; }, Stage::kOpen, 0,
       "numeric width outside"},
      {"date width", [](std::string& f, std::string&) { f[kDescriptor(4) + 16] = 6; }, Stage::kOpen, 0, "not 8 wide"},
      {"name twice", [](std::string& f, std::string&) { f.replace(kDescriptor(2), 5, std::string("NAME\0", 5)); },
       Stage::kOpen, 0, "appears twice"},
      {"bad name", [](std::string& f, std::string&) { f[kDescriptor(1) + 2] = ' '; }, Stage::kOpen, 0,
       "may hold only capital letters"},
      {"empty name", [](std::string& f, std::string&) { f[kDescriptor(3)] = '\0'; }, Stage::kOpen, 0,
       "a field has no name"},
      {"records cut off", [](std::string& f, std::string&) { f.resize(kAt(2, 10)); }, Stage::kOpen, 0,
       "header counts 2 records"},
      {"count beyond the records", [](std::string& f, std::string&) { f[4] = 9; }, Stage::kOpen, 0,
       "header counts 9 records"},
      {"memo file without header", [](std::string&, std::string& m) { m = "ab"; }, Stage::kOpen, 0,
       "memo file has no header", "BAD.DBT"},
      {"memo header names no block", [](std::string&, std::string& m) { m.replace(0, 4, std::string(4, '\0')); },
       Stage::kOpen, 0, "names no free block", "BAD.DBT"},
      {"memo header names a block just past the end", [](std::string&, std::string& m) { putLe32(m, 0, 3); },
       Stage::kOpen, 0, "names block 3 as free, past the end of its 1024 bytes", "BAD.DBT"},
      {"memo header names a block far past the end", [](std::string&, std::string& m) { putLe32(m, 0, 0xFFFFFFFF); },
       Stage::kOpen, 0, "names block 4294967295 as free", "BAD.DBT"},
      {"bad deletion mark", [](std::string& f, std::string&) { f[kAt(2, 0)] = 'X'; }, Stage::kGotoRecord2, 0,
       "record 2 has a bad deletion mark"},
      {"number with a letter", [](std::string& f, std::string&) { f.replace(kAt(2, kAge), 3, "2x0"); }, Stage::kField,
       -2, "\"2x0\", not a number"},
      {"number of two points", [](std::string& f, std::string&) { f.replace(kAt(2, kAge), 3, "1.."); }, Stage::kField,
       -2, "not a number"},
      {"logical", [](std::string& f, std::string&) { f[kAt(1, kActive)] = 'X'; }, Stage::kField, 3, "not a logical"},
      {"date", [](std::string& f, std::string&) { f.replace(kAt(1, kBorn), 8, "20241340"); }, Stage::kField, 4,
       "\"20241340\", not a date"},
      {"memo reference", [](std::string& f, std::string&) { f.replace(kAt(1, kNotes), 10, "      1x  "); },
       Stage::kField, 5, "not a block number"},
      {"memo beyond the file", [](std::string& f, std::string&) { f.replace(kAt(1, kNotes), 10, "        77"); },
       Stage::kField, 5, "memo block 77 lies beyond the end", "BAD.DBT"},
      {"memo without end mark", [](std::string&, std::string& m) { m.resize(kMemoBlockSize + 4); }, Stage::kField, 5,
       "memo block 1 has no end mark", "BAD.DBT"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // Fresh copies, so no damage carries over from the case before.
    std::string dbf = dbf_, dbt = dbt_;
    d.damage(dbf, dbt);
    put("BAD.DBF", dbf);
    put("BAD.DBT", dbt);
    const bool opened = dbUseArea(false, "", "BAD");
    if (d.stage == Stage::kOpen) {
      EXPECT_FALSE(opened);
      // A refused open must leave no half-open area selected.
      EXPECT_FALSE(used());
    } else if (d.stage == Stage::kGotoRecord2) {
      ASSERT_TRUE(opened);
      dbGoto(2);
      EXPECT_TRUE(eof());  // not the broken record
      EXPECT_EQ(fieldGet(1).asString(), std::string(10, ' '));
    } else {
      ASSERT_TRUE(opened);
      // A field of -2 means field 2 of record 2; a positive one is read from record 1.
      dbGoto(d.field < 0 ? 2 : 1);
      const int n = d.field < 0 ? -d.field : d.field;
      // Indexed by field number, so entry 0 is only a filler. Each entry is the empty value of its
      // field's type: ten spaces for NAME, 0 for AGE.
      const rt::Value blanks[] = {{}, std::string(10, ' '), 0, false, rt::Date{}, ""};
      EXPECT_TRUE(rt::exactlyEquals(fieldGet(n), blanks[n]));  // the empty value, not a guess
    }
    const auto e = takeError();
    EXPECT_EQ(e->genCode, rt::gen::kCorruption);
    EXPECT_EQ(e->subsystem, "DBF");
    EXPECT_NE(e->description.find(d.detail), std::string::npos) << e->description;
    EXPECT_EQ(e->filename, d.file);
    // Closed before the next case writes both files again under the same names.
    dbCloseAll();
  }
}

TEST_F(DamagedTest, BytesAfterTheLastCountedRecordAreIgnored) {
  // A program that died in the middle of an append leaves a record the count does not hold.
  put("BAD.DBF", dbf_ + std::string(kRecord, ' ') + "\x1A");
  put("BAD.DBT", dbt_);
  // Extra bytes are accepted, whereas a count larger than the file can hold is refused at the
  // open.
  ASSERT_TRUE(dbUseArea(false, "", "BAD"));
  EXPECT_EQ(lastrec(), 2);
  dbAppend();
  // The new record follows the two counted ones and takes the place of the leftover, which would
  // otherwise have made it the fourth.
  EXPECT_EQ(recno(), 3);
}

// The memo file's header damaged while the table is open (another program
// wrote it): no memo is stored, the file neither grows nor changes, and the
// memos already there still read.
TEST_F(DamagedTest, AMemoWriteTrustsNoDamagedHeader) {
  // No block at all, the first block past the end, one about 512 MB into the file, and the two
  // highest 32-bit numbers, where adding a block or two would wrap round to 0 or near it.
  const struct {
    uint32_t next;
    const char* detail;
  } headers[] = {
      {0, "names no free block"},
      {3, "names block 3 as free, past the end"},
      {0x100000, "names block 1048576 as free"},
      {0xFFFFFFFE, "names block 4294967294 as free"},
      {0xFFFFFFFF, "names block 4294967295 as free"},
  };
  for (const auto& h : headers) {
    SCOPED_TRACE(h.detail);
    put("BAD.DBF", dbf_);
    put("BAD.DBT", dbt_);
    ASSERT_TRUE(dbUseArea(false, "", "BAD"));
    std::string damaged = dbt_;
    putLe32(damaged, 0, h.next);
    // Opening for both reading and writing keeps the rest of the file, so only the four header
    // bytes change. The temporary stream is closed at the end of the statement, before the table
    // is used again.
    std::fstream(host("BAD.DBT"), std::ios::in | std::ios::out | std::ios::binary).write(damaged.data(), 4);
    // Taken before the writes, to show that a failed memo write leaves no new block number in the
    // record.
    const std::string dbfBefore = contents(host("BAD.DBF"));

    dbGoto(2);
    fieldPut(5, "a new memo");  // would go at the end
    // The new text fits in block 1 and needs no free block, yet it has to be refused as well.
    dbGoto(1);
    fieldPut(5, "in place");  // would fit the old blocks
    const auto raised = takeErrors();
    // One error for each fieldPut.
    EXPECT_EQ(raised.size(), 2u);
    for (const auto& e : raised) {
      EXPECT_EQ(e->genCode, rt::gen::kCorruption);
      EXPECT_EQ(e->subsystem, "DBF");
      EXPECT_EQ(e->filename, "BAD.DBT");
      EXPECT_NE(e->description.find(h.detail), std::string::npos) << e->description;
    }
    EXPECT_EQ(contents(host("BAD.DBT")), damaged);
    EXPECT_EQ(contents(host("BAD.DBF")), dbfBefore);
    // Reading follows the record's own block number, so the old memo is still found under the
    // broken header.
    EXPECT_EQ(fieldGet(5).asString(), "a memo");
    dbGoto(2);
    EXPECT_EQ(fieldGet(5).asString(), "");
    dbCloseAll();
  }
}

// A header count the file cannot hold, whether it was there at the open or
// another program wrote it while the table was shared, is damage: never a
// place to append (far past the end, or wrapped round to record 0), and
// never an empty table.
TEST_F(DamagedTest, ACountTheFileCannotHoldIsDamageAndNothingIsWritten) {
  // One more than the two records present, a count whose records would need 33 GB, the largest
  // signed 32-bit number, and the two highest unsigned ones, where 0xFFFFFFFF + 1 would wrap to 0.
  const uint32_t counts[] = {3, 1'000'000'000, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF};
  for (const uint32_t count : counts) {
    SCOPED_TRACE("count " + std::to_string(count));
    std::string damaged = dbf_;
    putLe32(damaged, 4, count);
    // Collects the errors since the last check and requires at least one, each naming the table
    // and the false count. Called after every step, it makes each step report the damage anew.
    const auto expectDamage = [&](const char* when) {
      SCOPED_TRACE(when);
      const auto raised = takeErrors();
      EXPECT_FALSE(raised.empty());
      for (const auto& e : raised) {
        EXPECT_EQ(e->genCode, rt::gen::kCorruption);
        EXPECT_EQ(e->filename, "BAD.DBF");
        EXPECT_NE(e->description.find("header counts " + std::to_string(count) + " records"), std::string::npos)
            << e->description;
      }
    };
    // Both modes have to refuse the count at the open.
    for (const bool shared : {false, true}) {
      put("BAD.DBF", damaged);
      put("BAD.DBT", dbt_);
      EXPECT_FALSE(dbUseArea(false, "", "BAD", "", shared));
      expectDamage(shared ? "opened shared" : "opened exclusive");
    }

    put("BAD.DBF", dbf_);
    ASSERT_TRUE(dbUseArea(false, "", "BAD", "", true));
    // The table is open and sound at this point. Of the eight bytes written only the count, at 4
    // to 7, differs from what was there.
    std::fstream(host("BAD.DBF"), std::ios::in | std::ios::out | std::ios::binary).write(damaged.data(), 8);
    // Moves that could pass for valid are included: record 2 does exist, and lastrec only asks for
    // the count. The second append checks that the failures in between have not made the area
    // accept the false count.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"append", [] { dbAppend(); }},       {"goto 2", [] { dbGoto(2); }},    {"goto 3", [] { dbGoto(3); }},
        {"skip", [] { dbSkip(1); }},          {"bottom", [] { dbGoBottom(); }}, {"lastrec", [] { lastrec(); }},
        {"append again", [] { dbAppend(); }},
    };
    for (const auto& [what, move] : moves) {
      move();
      expectDamage(what);
    }
    dbCloseAll();
    // Compared after closing, so a write made by the close itself would show up too.
    EXPECT_EQ(contents(host("BAD.DBF")), damaged);  // neither grown nor written
    EXPECT_EQ(contents(host("BAD.DBT")), dbt_);
  }
}

}  // namespace
}  // namespace orb::db
