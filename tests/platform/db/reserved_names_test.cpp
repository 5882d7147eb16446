// Tables and memo files named as DOS devices or without a name before the
// extension: DBCREATE and DBUSEAREA raise the DOS error and make no file.
#include <gtest/gtest.h>

#include <filesystem>

#include "db_fixture.hpp"
#include "orbel/platform/files/files.hpp"

namespace orb::db {
namespace {

namespace fs = std::filesystem;

class ReservedNamesTest : public testing::DbTest {
 protected:
  int hostEntries() const {
    return static_cast<int>(std::distance(fs::directory_iterator(root_), fs::directory_iterator()));
  }
};

struct Case {
  const char* name;
  int osCode;
};

const Case kCases[] = {
    {"NUL", files::kAccessDenied},      {"con.dbf", files::kAccessDenied}, {"Lpt1", files::kAccessDenied},
    {"COM3.TAB", files::kAccessDenied}, {"C:", files::kPathNotFound},      {"\\", files::kPathNotFound},
    {"C:\\.DBF", files::kPathNotFound},
};

TEST_F(ReservedNamesTest, CreateAndUseRaiseTheDosErrorAndMakeNoFile) {
  errors.answer(false);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(dbCreate(c.name, {{"NAME", 'C', 10, 0}, {"NOTES", 'M', 10, 0}}));
    auto e = takeError();
    EXPECT_EQ(e->genCode, rt::gen::kCreate);
    EXPECT_EQ(e->osCode, c.osCode);

    EXPECT_FALSE(dbUseArea(false, "", c.name, "T"));
    e = takeError();
    EXPECT_EQ(e->genCode, rt::gen::kOpen);
    EXPECT_EQ(e->osCode, c.osCode);
    EXPECT_FALSE(used());
  }
  EXPECT_EQ(hostEntries(), 0);
}

}  // namespace
}  // namespace orb::db
