// Moving through a table: the end flags and the record after the last, as
// the run time sets them, on full and empty tables; and the commands on an
// unused work area.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "db_fixture.hpp"

namespace orb::db {
namespace {

struct Move {
  const char* what;
  int rows;
  std::function<void()> move;
  int64_t recno;
  bool bof, eof;
};

class NavigationTest : public testing::DbTest {
 protected:
  // A table of m.rows people, opened, the move made: where it ends.
  static void openAndMove(const Move& m) {
    createPeople(m.rows);
    ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
    m.move();
    EXPECT_EQ(recno(), m.recno);
    EXPECT_EQ(bof(), m.bof);
    EXPECT_EQ(eof(), m.eof);
  }
};

TEST_F(NavigationTest, EndFlagsAfterEachMove) {
  const Move moves[] = {
      {"open goes to the top", 3, [] {}, 1, false, false},
      {"skip to the last", 3, [] { dbSkip(2); }, 3, false, false},
      {"skip past the last", 3,
       [] {
         dbGoBottom();
         dbSkip();
       },
       4, false, true},
      {"skip far past the last", 3, [] { dbSkip(10); }, 4, false, true},
      {"skip forward at the end stays there", 3,
       [] {
         dbGoBottom();
         dbSkip();
         dbSkip();
       },
       4, false, true},
      {"skip back from the end", 3,
       [] {
         dbGoBottom();
         dbSkip();
         dbSkip(-1);
       },
       3, false, false},
      {"skip before the first", 3, [] { dbSkip(-1); }, 1, true, false},
      {"skip far before the first", 3,
       [] {
         dbGoBottom();
         dbSkip(-10);
       },
       1, true, false},
      {"skip 0 keeps bof", 3,
       [] {
         dbSkip(-1);
         dbSkip(0);
       },
       1, true, false},
      {"skip 0 keeps eof", 3,
       [] {
         dbSkip(5);
         dbSkip(0);
       },
       4, false, true},
      {"a move clears bof", 3,
       [] {
         dbSkip(-1);
         dbSkip();
       },
       2, false, false},
      {"goto a record", 3, [] { dbGoto(2); }, 2, false, false},
      {"goto 0", 3, [] { dbGoto(0); }, 4, true, true},
      {"goto past the last", 3, [] { dbGoto(9); }, 4, true, true},
      {"bottom", 3, [] { dbGoBottom(); }, 3, false, false},
      {"top after the end", 3,
       [] {
         dbSkip(5);
         dbGoTop();
       },
       1, false, false},
      {"empty: open", 0, [] {}, 1, true, true},
      {"empty: skip", 0, [] { dbSkip(); }, 1, true, true},
      {"empty: skip back", 0, [] { dbSkip(-1); }, 1, true, true},
      {"empty: bottom", 0, [] { dbGoBottom(); }, 1, true, true},
      {"empty: goto 1", 0, [] { dbGoto(1); }, 1, true, true},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    ASSERT_NO_FATAL_FAILURE(openAndMove(m));
    EXPECT_EQ(lastrec(), m.rows);
    dbCloseArea();
  }
}

// Counts at the limits of the type stop at the ends like any other count
// too large; nothing wraps round to a record in the middle.
TEST_F(NavigationTest, HugeMovesSaturateAtTheEnds) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  const Move moves[] = {
      {"skip max from the middle", 3,
       [] {
         dbGoto(2);
         dbSkip(kMax);
       },
       4, false, true},
      {"skip max from the top", 3, [] { dbSkip(kMax); }, 4, false, true},
      {"skip max from the last", 3,
       [] {
         dbGoBottom();
         dbSkip(kMax);
       },
       4, false, true},
      {"skip max at the end", 3,
       [] {
         dbGoBottom();
         dbSkip();
         dbSkip(kMax);
       },
       4, false, true},
      {"skip min from the middle", 3,
       [] {
         dbGoto(2);
         dbSkip(kMin);
       },
       1, true, false},
      {"skip min from the last", 3,
       [] {
         dbGoBottom();
         dbSkip(kMin);
       },
       1, true, false},
      {"skip min at the end", 3,
       [] {
         dbGoBottom();
         dbSkip();
         dbSkip(kMin);
       },
       1, true, false},
      {"skip min + 1 from the end", 3,
       [] {
         dbGoBottom();
         dbSkip();
         dbSkip(kMin + 1);
       },
       1, true, false},
      {"skip max - 1 from the middle", 3,
       [] {
         dbGoto(2);
         dbSkip(kMax - 1);
       },
       4, false, true},
      {"goto max", 3, [] { dbGoto(kMax); }, 4, true, true},
      {"goto min", 3, [] { dbGoto(kMin); }, 4, true, true},
      {"empty: skip max", 0, [] { dbSkip(kMax); }, 1, true, true},
      {"empty: skip min", 0, [] { dbSkip(kMin); }, 1, true, true},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    ASSERT_NO_FATAL_FAILURE(openAndMove(m));
    // A store lands on the record moved to, or nowhere at the end.
    fieldPut(1, "CHANGED");
    std::vector<std::string> seen;
    for (dbGoTop(); !eof() && seen.size() < 10; dbSkip()) seen.push_back(name());
    std::vector<std::string> expected;
    for (int i = 1; i <= m.rows; ++i) expected.push_back(m.eof || i != m.recno ? "P" + std::to_string(i) : "CHANGED");
    EXPECT_EQ(seen, expected);
    dbCloseArea();
  }
}

TEST_F(NavigationTest, RecordsReadBackInOrderAndTheEndIsBlank) {
  createPeople(3);
  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
  std::vector<std::string> seen;
  for (dbGoTop(); !eof() && seen.size() < 10; dbSkip()) seen.push_back(name());
  EXPECT_EQ(seen, (std::vector<std::string>{"P1", "P2", "P3"}));
  // The record after the last reads as a blank one.
  EXPECT_EQ(fieldGet(1).asString(), std::string(10, ' '));
  EXPECT_EQ(fieldGet(2).asNumber(), 0);
  EXPECT_FALSE(fieldGet(4).asLogical());
  EXPECT_TRUE(fieldGet(5).asDate().empty());
  EXPECT_EQ(fieldGet(6).asString(), "");
  EXPECT_FALSE(deleted());

  seen.clear();
  for (dbGoBottom(); !bof() && seen.size() < 10; dbSkip(-1)) seen.push_back(name());
  EXPECT_EQ(seen, (std::vector<std::string>{"P3", "P2", "P1"}));
}

TEST_F(NavigationTest, UnusedAreaAnswersQueriesAndRefusesCommands) {
  EXPECT_FALSE(used());
  EXPECT_EQ(recno(), 0);
  EXPECT_EQ(lastrec(), 0);
  EXPECT_TRUE(eof());
  EXPECT_TRUE(bof());
  EXPECT_FALSE(deleted());
  EXPECT_EQ(fcount(), 0);
  EXPECT_EQ(fieldName(1), "");
  EXPECT_EQ(alias(), "");
  EXPECT_TRUE(dbStruct()->empty());
  EXPECT_TRUE(takeErrors().empty());

  const std::pair<const char*, std::function<void()>> commands[] = {
      {"DBGOTOP", [] { dbGoTop(); }},         {"DBGOBOTTOM", [] { dbGoBottom(); }},
      {"DBGOTO", [] { dbGoto(1); }},          {"DBSKIP", [] { dbSkip(); }},
      {"DBAPPEND", [] { dbAppend(); }},       {"DBDELETE", [] { dbDelete(); }},
      {"DBRECALL", [] { dbRecall(); }},       {"__DBPACK", [] { dbPack(); }},
      {"DBREINDEX", [] { dbReindex(); }},     {"FIELDGET", [] { EXPECT_TRUE(fieldGet(1).isNil()); }},
      {"FIELDPUT", [] { fieldPut(1, "x"); }},
  };
  for (const auto& [operation, command] : commands) {
    SCOPED_TRACE(operation);
    command();
    const auto e = takeError();
    EXPECT_EQ(e->genCode, rt::gen::kNoTable);
    EXPECT_EQ(e->subsystem, "DBCMD");
    EXPECT_EQ(e->operation, operation);
    EXPECT_TRUE(e->canDefault);
  }
}

}  // namespace
}  // namespace orb::db
