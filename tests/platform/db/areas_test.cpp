// Work areas: opening in the current or a new area, aliases, selecting,
// alias->(expression), and the errors an open raises.
#include <gtest/gtest.h>

#include <stdexcept>

#include "db_fixture.hpp"
#include "orbel/platform/files/files.hpp"
#include "platform/db/net_error_flag.hpp"

namespace orb::db {
namespace {

namespace fs = std::filesystem;

// Leaves two closed tables behind: PEOPLE with two records in the root and an empty TOWNS under
// DATA. The tests themselves choose which area each one opens in.
class AreasTest : public testing::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    createPeople(2);
    fs::create_directory(host("DATA"));
    ASSERT_TRUE(dbCreate("data\\towns", {{"TOWN", 'C', 12, 0}}));
  }
};

TEST_F(AreasTest, OpensInTheCurrentOrTheLowestFreeAreaUnderItsAlias) {
  EXPECT_TRUE(dbUseArea(false, "", "people"));
  EXPECT_EQ(select(), 1);
  EXPECT_EQ(alias(), "PEOPLE");
  // The first argument asks for a new area. PEOPLE holds area 1, so the lowest free one is 2, and
  // the alias "t" is kept in capitals.
  EXPECT_TRUE(dbUseArea(true, "DBF", "DATA\\TOWNS.DBF", "t"));
  EXPECT_EQ(select(), 2);
  EXPECT_EQ(alias(), "T");
  EXPECT_EQ(alias(1), "PEOPLE");
  EXPECT_EQ(select("people"), 1);
  EXPECT_EQ(select("NOBODY"), 0);

  // Returns the area that is current after the call.
  EXPECT_EQ(dbSelectArea(1), 1);
  EXPECT_TRUE(dbUseArea(false, "", "PEOPLE", "P"));  // closes what area 1 held first
  EXPECT_EQ(alias(), "P");
  // The same table is still open in area 1, but only under P: the new alias replaces the old one.
  EXPECT_EQ(select("PEOPLE"), 0);
  EXPECT_EQ(dbSelectArea("t"), 2);
  EXPECT_EQ(dbSelectArea(0), 3);  // the lowest free one
  EXPECT_FALSE(used());

  ASSERT_TRUE(dbCreate("THIRD", {{"X", 'N', 2, 0}}));
  // Opens in area 3, which was selected while still empty; creating the table in between has not
  // moved the selection.
  EXPECT_TRUE(dbUseArea(false, "", "THIRD"));
  EXPECT_EQ(select("THIRD"), 3);
  dbCloseAll();
  EXPECT_EQ(select(), 1);
  EXPECT_EQ(select("T"), 0);
}

TEST_F(AreasTest, RefusedOpensAndSelectionsChangeNothing) {
  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
  struct Refusal {
    const char* what;
    // Checks the call's own result; the error it raises is compared with genCode in the loop.
    std::function<void()> call;
    int genCode;
  };
  const Refusal refusals[] = {
      {"alias in use", [] { EXPECT_FALSE(dbUseArea(true, "", "DATA\\TOWNS", "PEOPLE")); }, rt::gen::kDupAlias},
      {"bad alias", [] { EXPECT_FALSE(dbUseArea(true, "", "DATA\\TOWNS", "9LIVES")); }, rt::gen::kBadAlias},
      {"unknown driver", [] { EXPECT_FALSE(dbUseArea(true, "XYZ", "DATA\\TOWNS")); }, rt::gen::kUnsupported},
      {"no name", [] { EXPECT_FALSE(dbUseArea(true, "", "")); }, rt::gen::kArg},
      {"select an unknown alias", [] { EXPECT_EQ(dbSelectArea("NOBODY"), 1); }, rt::gen::kNoAlias},
      {"select past the last area", [] { EXPECT_EQ(dbSelectArea(kMaxAreas + 1), 1); }, rt::gen::kArg},
      {"evaluate in an unknown alias", [] { EXPECT_TRUE(inArea("NOBODY", [] { return rt::Value(1); }).isNil()); },
       rt::gen::kNoAlias},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    // Starts each case from area 1, so a refused selection that returns 1 shows that the current
    // area stayed.
    dbSelectArea(1);
    r.call();
    EXPECT_EQ(takeError()->genCode, r.genCode);
    EXPECT_EQ(alias(1), "PEOPLE");
  }
}

TEST_F(AreasTest, AliasExpressionRunsInItsAreaAndRestoresTheCurrentOne) {
  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
  ASSERT_TRUE(dbUseArea(true, "", "DATA\\TOWNS"));
  dbSkip();  // at the end of the empty table
  // Names no area: it moves and reads in whichever one is current when it is evaluated.
  const rt::Value lastName = rt::makeBlock([](std::span<const rt::Value>) {
    dbGoBottom();
    return fieldGet(1);
  });
  // PEOPLE has two records, so going to its bottom reads "P2", while TOWNS, current outside the
  // call, is empty.
  EXPECT_EQ(rtrimmed(inArea("PEOPLE", lastName)), "P2");
  EXPECT_EQ(select(), 2);
  // Only the current area is restored, not the position: PEOPLE stays on record 2, where the block
  // left it.
  EXPECT_EQ(inArea(1, [] { return rt::Value(recno()); }).asNumber(), 2);

  // The exception passes through to the caller, and area 2 must be current again even so.
  EXPECT_THROW(inArea("PEOPLE", []() -> rt::Value { throw std::runtime_error("breaks out"); }), std::runtime_error);
  EXPECT_EQ(select(), 2);
}

TEST_F(AreasTest, MissingTableRaisesAnOpenErrorThatCanBeRetried) {
  // The error block declines to retry, so the open gives up after one error.
  errors.answer(false);
  EXPECT_FALSE(dbUseArea(false, "", "GHOST"));
  const auto e = takeError();
  EXPECT_EQ(e->genCode, rt::gen::kOpen);
  EXPECT_EQ(e->osCode, files::kFileNotFound);
  // The name was given without an extension; the error carries the one the open added.
  EXPECT_EQ(e->filename, "GHOST.DBF");
  EXPECT_EQ(e->subsystem, "DBF");
  EXPECT_TRUE(e->canRetry);
  EXPECT_TRUE(e->canDefault);
  EXPECT_FALSE(used());

  // The handler puts the file in place and asks to retry: the open succeeds.
  errors.answerWith([this](const rt::Error&) {
    fs::copy_file(host("PEOPLE.DBF"), host("GHOST.DBF"));
    // PEOPLE has a memo field, so its copy opens only with the memo file beside it.
    fs::copy_file(host("PEOPLE.DBT"), host("GHOST.DBT"));
    return rt::Value(true);
  });
  EXPECT_TRUE(dbUseArea(false, "", "GHOST"));
  EXPECT_EQ(takeError()->tries, 1);
  EXPECT_EQ(alias(), "GHOST");
  EXPECT_EQ(lastrec(), 2);
}

TEST_F(AreasTest, MissingMemoFileIsAnOpenErrorOnIt) {
  // The table itself is intact; its memo field alone makes the open need this file.
  fs::remove(host("PEOPLE.DBT"));
  EXPECT_FALSE(dbUseArea(false, "", "PEOPLE"));
  const auto e = takeError();
  EXPECT_EQ(e->genCode, rt::gen::kOpen);
  EXPECT_EQ(e->osCode, files::kFileNotFound);
  EXPECT_EQ(e->filename, "PEOPLE.DBT");
}

TEST_F(AreasTest, ExclusiveUseKeepsOthersOutAndSharedUseLetsThemIn) {
  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
  // Set beforehand, so that the false found below can only come from the open.
  NETERR(true);
  // Takes another alias, since a second PEOPLE would be refused for its alias before sharing was
  // tested.
  EXPECT_FALSE(dbUseArea(true, "", "PEOPLE", "AGAIN"));
  const auto e = takeError();
  EXPECT_EQ(e->osCode, files::kSharingViolation);
  EXPECT_FALSE(neterr());  // cleared by the open; the framework's handler sets it
  dbCloseAll();

  // The last argument asks for shared use; both opens need it. The empty alias falls back to the
  // table's name.
  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE", "", true));
  ASSERT_TRUE(dbUseArea(true, "", "PEOPLE", "AGAIN", true));
  dbAppend();  // the other station sees the new record
  fieldPut(1, "Shared");
  // Two records from the fixture and the one appended through AGAIN make 3.
  EXPECT_EQ(inArea("PEOPLE", [] { return rt::Value(lastrec()); }).asNumber(), 3);
  inArea("PEOPLE", [] {
    dbGoBottom();
    EXPECT_EQ(name(), "Shared");
    // Packing needs exclusive use, so here it raises the one error taken below.
    dbPack();
    return rt::Value();
  });
  EXPECT_EQ(takeError()->genCode, rt::gen::kShared);
}

}  // namespace
}  // namespace orb::db
