// Appending, deletion marks and packing, with what the files hold after
// each; a pack that dies before its copy replaces the table.
#include <gtest/gtest.h>

#include <stdexcept>

#include "db_fixture.hpp"
#include "orbel/platform/rt/date.hpp"
#include "platform/db/table_layout.hpp"
#include "platform/rt/time.hpp"

namespace orb::db {
namespace {

namespace fs = std::filesystem;

class RecordsTest : public testing::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    createPeople(5);
    ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
    for (int n = 1; n <= 5; ++n) {
      dbGoto(n);
      fieldPut(6, "memo of " + name());
    }
  }

  // Marks the records with these numbers.
  static void mark(std::initializer_list<int> records) {
    for (int n : records) {
      dbGoto(n);
      dbDelete();
    }
  }

  static constexpr int kRecordLength = 1 + 10 + 3 + 7 + 1 + 8 + 10;
  static constexpr int kHeaderLength = kPrefixSize + 6 * kDescriptorSize + 1;
};

TEST_F(RecordsTest, AppendWritesABlankRecordTheEndMarkAndTheCount) {
  dbAppend();
  EXPECT_EQ(recno(), 6);
  EXPECT_EQ(lastrec(), 6);
  EXPECT_FALSE(eof());
  EXPECT_FALSE(bof());
  EXPECT_EQ(fieldGet(1).asString(), std::string(10, ' '));
  EXPECT_EQ(fieldGet(2).asNumber(), 0);

  const std::string file = contents(host("PEOPLE.DBF"));
  ASSERT_EQ(file.size(), static_cast<size_t>(kHeaderLength + 6 * kRecordLength + 1));
  EXPECT_EQ(static_cast<uint8_t>(file[4]), 6);
  EXPECT_EQ(file.substr(kHeaderLength + 5 * kRecordLength), std::string(kRecordLength, ' ') + "\x1A");
}

// Killed after each of its writes in turn, an append leaves either no new
// record, a whole blank one still marked deleted, or a whole blank one, never
// one half there; the table opens whole and takes the next append in the
// right place.
TEST_F(RecordsTest, AppendThatDiesLeavesNoRecordOrAWholeOne) {
  const std::vector<std::string> before = {"P1", "P2", "P3", "P4", "P5"};
  std::vector<std::string> after = before, marked = before;
  after.push_back("");
  marked.push_back("*");
  bool sawBefore = false, sawMarked = false, sawAfter = false;
  const std::string original = contents(host("PEOPLE.DBF"));
  for (int write = 1; write < 10; ++write) {
    SCOPED_TRACE("dies after write " + std::to_string(write));
    const bool died = appendDyingAfter(write, "PEOPLE", "TORN");
    dbCloseArea();
    put("PEOPLE.DBF", original);
    ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
    if (!died) break;

    ASSERT_TRUE(dbUseArea(true, "", "TORN"));
    const std::vector<std::string> seen = names();
    EXPECT_TRUE(seen == before || seen == marked || seen == after) << ::testing::PrintToString(seen);
    EXPECT_EQ(lastrec(), static_cast<int64_t>(seen.size()));
    // The first write puts the record's bytes; the count is not written yet.
    if (write == 1) {
      EXPECT_EQ(seen, before);
    }
    sawBefore |= seen == before;
    sawMarked |= seen == marked;
    sawAfter |= seen == after;

    dbAppend();
    fieldPut(1, "NEXT");
    EXPECT_EQ(recno(), static_cast<int64_t>(seen.size()) + 1);
    dbCloseArea();
    ASSERT_TRUE(dbUseArea(false, "", "TORN"));
    std::vector<std::string> healed = seen;
    healed.push_back("NEXT");
    EXPECT_EQ(names(), healed);
    const std::string file = contents(host("TORN.DBF"));
    EXPECT_EQ(file.size(), static_cast<size_t>(kHeaderLength + healed.size() * kRecordLength + 1));
    EXPECT_EQ(file.back(), '\x1A');
    dbCloseArea();
    dbSelectArea(1);
  }
  EXPECT_TRUE(sawBefore);
  EXPECT_TRUE(sawMarked);
  EXPECT_TRUE(sawAfter);
}

// Shared use: the count another station reads again on every move may be
// one an unfinished append has written: its record is there, whole, but
// still marked deleted.
TEST_F(RecordsTest, AnotherStationsUnfinishedAppendIsNotThereYet) {
  dbCloseArea();
  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE", "", true));
  ASSERT_TRUE(dbUseArea(true, "", "PEOPLE", "OTHER", true));
  dbSelectArea(1);
  for (int write = 1; appendDyingAfter(write, "PEOPLE", "TORN"); ++write) {
    SCOPED_TRACE("dies after write " + std::to_string(write));
    const std::string torn = contents(host("TORN.DBF"));
    const bool counted = static_cast<uint8_t>(torn[kCountOffset]) == 6;
    const bool live = torn[static_cast<size_t>(kHeaderLength + 5 * kRecordLength)] == kLiveMark;
    dbSelectArea(rt::Value("OTHER"));
    EXPECT_EQ(lastrec(), counted ? 6 : 5);
    dbGoBottom();
    EXPECT_EQ(name(), counted ? "" : "P5");
    EXPECT_EQ(deleted(), counted && !live);
    dbSelectArea(1);
    if (counted) break;
  }
  // The dying append's record was counted: the next goes after it.
  dbAppend();
  fieldPut(1, "P7");
  dbSelectArea(rt::Value("OTHER"));
  EXPECT_EQ(names(), (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "*", "P7"}));
}

TEST_F(RecordsTest, DeleteAndRecallSetTheMarkInTheFile) {
  mark({2, 4});
  EXPECT_EQ(names(), (std::vector<std::string>{"P1", "P2*", "P3", "P4*", "P5"}));
  const std::string file = contents(host("PEOPLE.DBF"));
  EXPECT_EQ(file[kHeaderLength + kRecordLength], '*');
  dbGoto(2);
  dbRecall();
  EXPECT_FALSE(deleted());
  EXPECT_EQ(contents(host("PEOPLE.DBF"))[kHeaderLength + kRecordLength], ' ');
}

TEST_F(RecordsTest, PackKeepsTheUnmarkedRecordsWithTheirMemos) {
  mark({1, 3, 5});
  dbGoto(4);
  dbPack();
  EXPECT_EQ(lastrec(), 2);
  EXPECT_EQ(recno(), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"P2", "P4"}));
  dbGoto(2);
  EXPECT_EQ(fieldGet(6).asString(), "memo of P4");
  EXPECT_EQ(contents(host("PEOPLE.DBF")).size(), static_cast<size_t>(kHeaderLength + 2 * kRecordLength + 1));
  EXPECT_FALSE(fs::exists(host("PEOPLE.$PK")));

  // The packed table is a whole one: it opens again, and packing all away empties it.
  dbCloseArea();
  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
  mark({1, 2});
  dbPack();
  EXPECT_EQ(lastrec(), 0);
  EXPECT_TRUE(bof() && eof());
}

// A header with bytes this library never writes itself: the pack keeps them
// all, and changes only the count; the date of the change is stamped at the
// close, as after an append.
TEST_F(RecordsTest, PackKeepsEveryHeaderByteButTheCount) {
  dbCloseArea();
  std::string file = contents(host("PEOPLE.DBF"));
  const struct {
    size_t at;
    std::string bytes;
  } marks[] = {
      {1, "\x7C\x0D\x28"},                     // no such date: month 13, day 40
      {12, std::string("\x01\x02\x03", 3)},    // reserved
      {28, std::string("\x01\x57", 2)},        // production index, code page mark
      {kPrefixSize + 18, "\x05\x06"},          // a descriptor's reserved bytes
      {kPrefixSize + kDescriptorSize, "age"},  // a name in lower case
      {kPrefixSize + 2 * kDescriptorSize + 31, "\x09"},
  };
  for (const auto& m : marks) file.replace(m.at, m.bytes.size(), m.bytes);
  // Two bytes after the descriptors' end mark, which the header length counts.
  constexpr int kLonger = kHeaderLength + 2;
  file.insert(kHeaderLength, "\xAB\xCD");
  file[8] = static_cast<char>(kLonger & 0xFF);
  file[9] = static_cast<char>(kLonger >> 8);
  put("PEOPLE.DBF", file);
  const std::string header = file.substr(0, kLonger);

  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
  mark({2, 4});
  dbPack();
  EXPECT_EQ(names(), (std::vector<std::string>{"P1", "P3", "P5"}));
  dbGoto(3);
  EXPECT_EQ(fieldGet(6).asString(), "memo of P5");
  std::string expected = header;
  expected.replace(kCountOffset, 4, encodeCount(3));
  EXPECT_EQ(contents(host("PEOPLE.DBF")).substr(0, kLonger), expected);

  const rt::Ymd before = rt::toYmd(rt::date());
  dbCloseArea();
  const rt::Ymd after = rt::toYmd(rt::date());
  const std::string closed = contents(host("PEOPLE.DBF"));
  const rt::Ymd stamped{1900 + static_cast<uint8_t>(closed[1]), static_cast<uint8_t>(closed[2]),
                        static_cast<uint8_t>(closed[3])};
  EXPECT_TRUE(stamped == before || stamped == after);
  EXPECT_EQ(closed.substr(4, kLonger - 4), expected.substr(4));
  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
  EXPECT_EQ(fieldName(2), "AGE");
  EXPECT_EQ(names(), (std::vector<std::string>{"P1", "P3", "P5"}));
}

TEST_F(RecordsTest, PackThatDiesBeforeTheReplaceLeavesTheTableIntact) {
  mark({2});
  const std::string before = contents(host("PEOPLE.DBF"));
  bool copyWasComplete = false;
  Table::setPackInterruption([&] {
    const std::string copy = contents(host("PEOPLE.$PK"));
    copyWasComplete = copy.size() == static_cast<size_t>(kHeaderLength + 4 * kRecordLength + 1);
    throw std::runtime_error("the program dies here");
  });
  EXPECT_THROW(dbPack(), std::runtime_error);
  EXPECT_TRUE(copyWasComplete);
  EXPECT_EQ(contents(host("PEOPLE.DBF")), before);
  EXPECT_EQ(lastrec(), 5);

  Table::setPackInterruption({});
  dbPack();  // the table is still usable and packs on the next try
  EXPECT_EQ(names(), (std::vector<std::string>{"P1", "P3", "P4", "P5"}));
}

TEST_F(RecordsTest, PackThatCannotWriteItsCopyChangesNothing) {
  mark({2});
  fs::create_directory(host("PEOPLE.$PK"));  // the copy's name is taken by a folder
  const std::string before = contents(host("PEOPLE.DBF"));
  dbPack();
  const auto e = takeError();
  EXPECT_EQ(e->genCode, rt::gen::kWrite);
  EXPECT_EQ(e->filename, "PEOPLE.$PK");
  EXPECT_EQ(contents(host("PEOPLE.DBF")), before);
  EXPECT_EQ(lastrec(), 5);
}

}  // namespace
}  // namespace orb::db
