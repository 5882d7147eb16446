// Field values: what each type stores in the record's bytes and reads back,
// the values a field refuses, memos, the structure and field blocks.
#include <gtest/gtest.h>

#include "db_fixture.hpp"
#include "orbel/platform/rt/date.hpp"
#include "platform/db/table_layout.hpp"

namespace orb::db {
namespace {

class FieldsTest : public testing::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    createPeople(1);
    ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
  }

  // The bytes of field n of record 1 as the file holds them.
  std::string storedBytes(int n) {
    const std::string file = contents(host("PEOPLE.DBF"));
    const int fields = 6;
    size_t at = kPrefixSize + kDescriptorSize * fields + 1 + 1;  // header, then the deletion mark
    static const int kWidths[] = {10, 3, 7, 1, 8, 10};
    for (int i = 1; i < n; ++i) at += static_cast<size_t>(kWidths[i - 1]);
    return file.substr(at, static_cast<size_t>(kWidths[n - 1]));
  }
};

struct Stored {
  const char* what;
  int field;
  rt::Value put;
  std::string bytes;
  rt::Value back;
};

TEST_F(FieldsTest, ValuesAreStoredInTheirFormatAndReadBack) {
  const Stored cases[] = {
      {"character is padded", 1, "Ann", "Ann       ", "Ann       "},
      {"character is cut to the width", 1, "Bartholomew Jones", "Bartholome", "Bartholome"},
      {"integer right-aligned", 2, 42, " 42", 42},
      {"negative", 2, -7, " -7", -7},
      {"decimals written out", 3, 12.5, "  12.50", 12.5},
      {"decimals rounded half away from zero", 3, 2.345, "   2.35", 2.35},
      {"negative decimals", 3, -0.5, "  -0.50", -0.5},
      {"true", 4, true, "T", true},
      {"false", 4, false, "F", false},
      {"date", 5, rt::makeDate(2024, 2, 29), "20240229", rt::makeDate(2024, 2, 29)},
      {"empty date", 5, rt::Date{}, "        ", rt::Date{}},
  };
  for (const Stored& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(rt::exactlyEquals(fieldPut(c.field, c.put), c.put));
    EXPECT_EQ(storedBytes(c.field), c.bytes);
    dbSkip(0);  // read the record from the file again
    EXPECT_TRUE(rt::exactlyEquals(fieldGet(c.field), c.back)) << fieldGet(c.field);
  }
}

struct Refused {
  const char* what;
  int field;
  rt::Value put;
  int genCode;
};

TEST_F(FieldsTest, RefusedValuesRaiseAndLeaveTheFieldAlone) {
  fieldPut(1, "Keep");
  fieldPut(2, 5);
  fieldPut(3, 1.25);
  const std::string before = contents(host("PEOPLE.DBF"));
  const Refused cases[] = {
      {"number too wide", 2, 1000, rt::gen::kDataWidth},
      {"negative number too wide", 2, -100, rt::gen::kDataWidth},
      {"decimals leave too little room", 3, 123456.0, rt::gen::kDataWidth},
      {"string in a number", 2, "12", rt::gen::kDataType},
      {"number in a character field", 1, 12, rt::gen::kDataType},
      {"string in a logical", 4, "T", rt::gen::kDataType},
      {"string in a date", 5, "20240101", rt::gen::kDataType},
      {"number in a memo", 6, 1, rt::gen::kDataType},
      {"NIL", 1, rt::Value(), rt::gen::kDataType},
      {"end-of-file byte in a memo", 6,
       std::string("a\x1A"
                   "b"),
       rt::gen::kDataType},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    fieldPut(c.field, c.put);
    const auto e = takeError();
    EXPECT_EQ(e->genCode, c.genCode);
    EXPECT_EQ(e->subsystem, "DBF");
    EXPECT_TRUE(e->canDefault);
    EXPECT_EQ(contents(host("PEOPLE.DBF")), before);
  }
  EXPECT_EQ(name(), "Keep");
  EXPECT_EQ(fieldGet(3).asNumber(), 1.25);
}

TEST_F(FieldsTest, MemosRoundTripReuseTheirBlocksAndGrowAtTheEnd) {
  const auto memoSize = [&] { return contents(host("PEOPLE.DBT")).size(); };
  const size_t empty = memoSize();
  EXPECT_EQ(fieldGet(6).asString(), "");

  const std::string shortText = "First line\r\nSecond line, with \xA4 in code page 850";
  fieldPut(6, shortText);
  EXPECT_EQ(fieldGet(6).asString(), shortText);
  EXPECT_EQ(memoSize(), empty + kMemoBlockSize);

  fieldPut(6, "Shorter");  // fits the same block: rewritten in place
  EXPECT_EQ(memoSize(), empty + kMemoBlockSize);
  const std::string longText(1500, 'x');  // three blocks with its end mark
  fieldPut(6, longText);
  EXPECT_EQ(memoSize(), empty + 4 * kMemoBlockSize);

  dbAppend();
  fieldPut(6, "Second record's memo");
  dbCloseArea();
  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
  EXPECT_EQ(fieldGet(6).asString(), longText);
  dbSkip();
  EXPECT_EQ(fieldGet(6).asString(), "Second record's memo");
  fieldPut(6, "");
  EXPECT_EQ(fieldGet(6).asString(), "");
}

// A memo file whose header names a free block among the memos already
// stored (set back by another program, or left behind by one that died
// between a memo and the header): new and grown memos go after every stored
// one, and each stored memo still reads back as it was.
TEST_F(FieldsTest, MemosNeverOverwriteOneAnotherWhateverTheMemoHeaderSays) {
  // Records 1 to 4 with memos of one, two, one and three blocks: blocks 1 to 7.
  const std::vector<std::string> stored = {"first", std::string(700, 'b'), "third", std::string(1200, 'd')};
  for (size_t i = 0; i < stored.size(); ++i) {
    if (i > 0) dbAppend();
    fieldPut(6, stored[i]);
  }
  dbAppend();  // record 5, without a memo
  dbCloseArea();
  const std::string dbf = contents(host("PEOPLE.DBF")), dbt = contents(host("PEOPLE.DBT"));
  ASSERT_EQ(dbt.size(), 8u * kMemoBlockSize);
  for (const uint32_t next : {1u, 2u, 4u, 7u, 8u}) {
    for (const bool whileOpen : {false, true}) {
      SCOPED_TRACE("next free block " + std::to_string(next) + (whileOpen ? ", set while open" : ", set before"));
      put("PEOPLE.DBF", dbf);
      std::string header = dbt.substr(0, 4);
      for (size_t i = 0; i < 4; ++i) header[i] = static_cast<char>((next >> (8 * i)) & 0xFF);
      put("PEOPLE.DBT", header + dbt.substr(4));
      ASSERT_TRUE(dbUseArea(false, "", "PEOPLE", "", whileOpen));
      if (whileOpen) put("PEOPLE.DBT", header + dbt.substr(4));  // rewritten in place by another program
      if (whileOpen) {
        ASSERT_TRUE(flock()) << "a shared table is written under a lock";
      }
      dbGoto(5);
      fieldPut(6, "new in record 5");
      dbGoto(1);
      fieldPut(6, std::string(600, 'g'));  // grown beyond its block
      dbCloseArea();

      ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
      std::vector<std::string> expected = stored;
      expected[0] = std::string(600, 'g');
      expected.push_back("new in record 5");
      std::vector<std::string> seen;
      for (dbGoTop(); !eof(); dbSkip()) seen.push_back(fieldGet(6).asString());
      EXPECT_EQ(seen, expected);
      EXPECT_EQ(contents(host("PEOPLE.DBT")).substr(2 * kMemoBlockSize, 6 * kMemoBlockSize),
                dbt.substr(2 * kMemoBlockSize, 6 * kMemoBlockSize));  // blocks 2 to 7 as they were
      dbCloseArea();
    }
  }
}

TEST_F(FieldsTest, EndOfFileAndReadOnlyStoreNothing) {
  dbSkip();
  ASSERT_TRUE(eof());
  const std::string before = contents(host("PEOPLE.DBF"));
  fieldPut(1, "Ghost");  // no record to change, as the run time does
  dbDelete();
  EXPECT_EQ(contents(host("PEOPLE.DBF")), before);
  EXPECT_EQ(lastrec(), 1);

  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE", "", false, true));
  const std::function<void()> writes[] = {[] { fieldPut(1, "x"); }, [] { dbAppend(); }, [] { dbDelete(); },
                                          [] { dbRecall(); }, [] { dbPack(); }};
  for (const auto& write : writes) {
    write();
    EXPECT_EQ(takeError()->genCode, rt::gen::kReadOnly);
  }
  EXPECT_EQ(contents(host("PEOPLE.DBF")), before);
}

TEST_F(FieldsTest, StructureNamesAndPositions) {
  EXPECT_EQ(fcount(), 6);
  const rt::Array s = dbStruct();
  ASSERT_EQ(s->size(), 6u);
  const char* expected[][4] = {{"NAME", "C", "10", "0"},  {"AGE", "N", "3", "0"},  {"PRICE", "N", "7", "2"},
                               {"ACTIVE", "L", "1", "0"}, {"BORN", "D", "8", "0"}, {"NOTES", "M", "10", "0"}};
  for (size_t i = 0; i < 6; ++i) {
    const std::vector<rt::Value>& row = *(*s)[i].asArray();
    EXPECT_EQ(row[0].asString(), expected[i][0]);
    EXPECT_EQ(row[1].asString(), expected[i][1]);
    EXPECT_EQ(row[2].asNumber(), std::stoi(expected[i][2]));
    EXPECT_EQ(row[3].asNumber(), std::stoi(expected[i][3]));
    EXPECT_EQ(fieldName(static_cast<int>(i) + 1), expected[i][0]);
  }
  EXPECT_EQ(fieldName(0), "");
  EXPECT_EQ(fieldName(7), "");
  EXPECT_EQ(fieldPos("price"), 3);
  EXPECT_EQ(fieldPos("MISSING"), 0);

  EXPECT_TRUE(fieldGet(7).isNil());
  EXPECT_EQ(takeError()->genCode, rt::gen::kArg);
  EXPECT_TRUE(fieldPut(0, "x").isNil());
  EXPECT_EQ(takeError()->genCode, rt::gen::kArg);
}

TEST_F(FieldsTest, FieldBlocksWorkInTheirOwnAreaAndLeaveTheCurrentOne) {
  ASSERT_TRUE(dbCreate("CITY", {{"CNAME", 'C', 8, 0}}));
  ASSERT_TRUE(dbUseArea(true, "", "CITY"));
  ASSERT_EQ(select(), 2);
  dbAppend();
  fieldPut(1, "Lyon");

  const rt::Value name = fieldWBlock("name", 1);
  ASSERT_TRUE(name.isBlock());
  EXPECT_EQ(rt::eval(name).asString(), "P1        ");
  EXPECT_EQ(name.call("Zed").asString(), "Zed");
  EXPECT_EQ(select(), 2);
  EXPECT_EQ(rtrimmed(fieldGet(1)), "Lyon");
  EXPECT_EQ(rtrimmed(inArea("PEOPLE", [] { return fieldGet(1); })), "Zed");

  EXPECT_TRUE(fieldWBlock("CNAME", 1).isNil());
  EXPECT_TRUE(fieldWBlock("NAME", 3).isNil());
  EXPECT_TRUE(fieldWBlock("NAME", 0).isNil());

  dbSelectArea(1);
  dbCloseArea();
  EXPECT_TRUE(rt::eval(name).isNil());  // the block outlived its table
  EXPECT_EQ(takeError()->genCode, rt::gen::kNoVar);
}

}  // namespace
}  // namespace orb::db
