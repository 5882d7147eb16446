// A table's share mode between two programs: another process opens it and
// holds it, and this one's open meets what a second station met.
#include <gtest/gtest.h>

#include "db_fixture.hpp"
#include "orbel/platform/files/files.hpp"
#include "support/other_process.hpp"

namespace orb::db {
namespace {

class TablesBetweenProcessesTest : public testing::DbTest {};

TEST_F(TablesBetweenProcessesTest, AnExclusiveUseKeepsTheOtherProgramOutUntilItEnds) {
  createPeople(2);
  struct Case {
    bool heldShared, openedShared;
    bool allowed;
  };
  const Case cases[] = {
      {false, false, false},
      {false, true, false},
      {true, false, false},
      {true, true, true},
  };
  for (const Case& c : cases) {
    const auto label = ::testing::Message() << "held shared " << c.heldShared << ", opened shared " << c.openedShared;
    orb::testing::OtherProcess holder([&] { return dbUseArea(false, "", "PEOPLE", "", c.heldShared) ? 0 : 1; });
    ASSERT_EQ(holder.result(), 0) << label;
    EXPECT_EQ(dbUseArea(false, "", "PEOPLE", "", c.openedShared), c.allowed) << label;
    if (!c.allowed) {
      const auto e = takeError();
      EXPECT_EQ(e->genCode, rt::gen::kOpen) << label;
      EXPECT_EQ(e->osCode, files::kSharingViolation) << label;
      EXPECT_EQ(e->filename, "PEOPLE.DBF") << label;
      EXPECT_TRUE(e->canRetry) << label;
      // A retry once the other program has ended opens the table.
      errors.answerWith([&](const rt::Error&) {
        holder.release();
        return rt::Value(true);
      });
      EXPECT_TRUE(dbUseArea(false, "", "PEOPLE", "", c.openedShared)) << label;
      EXPECT_EQ(takeError()->tries, 1) << label;
      errors.answerWith({});
    }
    EXPECT_EQ(lastrec(), 2) << label;
    dbCloseAll();
  }
}

}  // namespace
}  // namespace orb::db
