// Share modes between processes: a forked child opens the file and reports,
// then holds it until told to end, or until it is killed.
#include <gtest/gtest.h>

#include <string>

#include "orbel/platform/files/file_ops.hpp"
#include "orbel/platform/files/handles.hpp"
#include "support/other_process.hpp"
#include "support/temp_root.hpp"

namespace orb::files {
namespace {

// Another process that holds `name` open in `mode`.
class Holder : public orb::testing::OtherProcess {
 public:
  Holder(const std::string& name, int mode)
      : OtherProcess([&] {
          const int h = fopen(name, mode);
          return h >= 0 ? kOk : ferror();
        }) {}
};

class ShareProcessesTest : public fixtures::TempRoot {};

TEST_F(ShareProcessesTest, AnotherProcessesShareModeDecidesWhetherAnOpenSucceeds) {
  put("ITEMS.DBF", "table");
  struct Case {
    int held, opened;
    bool allowed;
  };
  const Case cases[] = {
      {kOpenReadWrite | kShareExclusive, kOpenReadWrite | kShareExclusive, false},
      {kOpenReadWrite | kShareExclusive, kOpenRead | kShareDenyNone, false},
      {kOpenRead | kShareDenyNone, kOpenReadWrite | kShareExclusive, false},  // would deny the holder's read
      {kOpenRead | kShareDenyNone, kOpenReadWrite | kShareDenyNone, true},
      {kOpenReadWrite | kShareDenyNone, kOpenReadWrite | kShareDenyNone, true},
      {kOpenRead | kShareDenyWrite, kOpenRead | kShareDenyWrite, true},
      {kOpenRead | kShareDenyWrite, kOpenWrite | kShareDenyNone, false},
      {kOpenReadWrite | kShareDenyNone, kOpenRead | kShareDenyWrite, false},  // the holder writes already
      {kOpenRead | kShareDenyRead, kOpenRead | kShareDenyNone, false},
      {kOpenWrite | kShareDenyRead, kOpenWrite | kShareDenyNone, true},
      {kOpenWrite | kShareDenyNone, kOpenRead | kShareDenyRead, true},
      {kOpenRead | kShareDenyNone, kOpenRead | kShareDenyRead, false},
      {kOpenReadWrite | kShareCompat, kOpenReadWrite | kShareCompat, true},
      {kOpenRead | kShareCompat, kOpenRead | kShareExclusive, false},
  };
  for (const Case& c : cases) {
    Holder holder("ITEMS.DBF", c.held);
    ASSERT_EQ(holder.result(), kOk) << c.held;
    const int h = fopen("items.dbf", c.opened);
    EXPECT_EQ(h >= 0, c.allowed) << c.held << " held, then " << c.opened;
    EXPECT_EQ(ferror(), c.allowed ? kOk : kSharingViolation) << c.held << " held, then " << c.opened;
    if (h >= 0) {
      fclose(h);
    } else {
      holder.release();  // free once the holder has ended
      const int again = fopen("ITEMS.DBF", c.opened);
      EXPECT_GE(again, 0) << c.opened;
      fclose(again);
    }
  }
}

TEST_F(ShareProcessesTest, AProcessThatHoldsAFileOpenIsSeenByTheOther) {
  put("ITEMS.DBF", "table");
  const int mine = fopen("ITEMS.DBF", kOpenReadWrite | kShareExclusive);
  ASSERT_GE(mine, 0);
  Holder other("ITEMS.DBF", kOpenRead | kShareDenyNone);
  EXPECT_EQ(other.result(), kSharingViolation);
  other.release();
  fclose(mine);
  Holder after("ITEMS.DBF", kOpenRead | kShareDenyNone);
  EXPECT_EQ(after.result(), kOk);
}

TEST_F(ShareProcessesTest, AFileAnotherProcessHoldsOpenCannotBeErasedRenamedOrCreated) {
  put("ITEMS.DBF", "table");
  Holder holder("ITEMS.DBF", kOpenRead | kShareDenyNone);
  ASSERT_EQ(holder.result(), kOk);
  EXPECT_TRUE(fileInUse(host("ITEMS.DBF")));
  EXPECT_EQ(ferase("ITEMS.DBF"), -1);
  EXPECT_EQ(ferror(), kSharingViolation);
  EXPECT_EQ(frename("ITEMS.DBF", "OTHER.DBF"), -1);
  EXPECT_EQ(ferror(), kSharingViolation);
  EXPECT_EQ(fcreate("ITEMS.DBF"), -1);
  EXPECT_EQ(ferror(), kSharingViolation);
  EXPECT_EQ(contents(host("ITEMS.DBF")), "table");  // not truncated
  holder.release();
  EXPECT_FALSE(fileInUse(host("ITEMS.DBF")));
  EXPECT_EQ(frename("ITEMS.DBF", "OTHER.DBF"), 0);
  EXPECT_EQ(ferase("OTHER.DBF"), 0);
}

TEST_F(ShareProcessesTest, AKilledHolderReleasesTheFileAtOnce) {
  put("ITEMS.DBF", "table");
  Holder holder("ITEMS.DBF", kOpenReadWrite | kShareExclusive);
  ASSERT_EQ(holder.result(), kOk);
  EXPECT_EQ(fopen("ITEMS.DBF", kOpenRead | kShareDenyNone), -1);
  EXPECT_EQ(ferror(), kSharingViolation);
  holder.killHard();
  const int h = fopen("ITEMS.DBF", kOpenReadWrite | kShareExclusive);
  EXPECT_GE(h, 0);
  EXPECT_EQ(ferror(), kOk);
}

}  // namespace
}  // namespace orb::files
