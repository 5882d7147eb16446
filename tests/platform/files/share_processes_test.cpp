// Share modes between processes: a forked child opens the file and reports
// through a pipe, then holds it until told to close, or until it is killed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "orbel/platform/files/file_ops.hpp"
#include "orbel/platform/files/handles.hpp"
#include "support/temp_root.hpp"

namespace orb::files {
namespace {

// Another process that holds `name` open in `mode`.
class Holder {
 public:
  Holder(const std::string& name, int mode) {
    int report[2], command[2];
    if (::pipe(report) != 0 || ::pipe(command) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(report[0]);
      ::close(command[1]);
      const int h = fopen(name, mode);
      const int result = h >= 0 ? kOk : ferror();
      (void)!::write(report[1], &result, sizeof result);
      char byte;
      while (::read(command[0], &byte, 1) > 0) {
      }
      ::_exit(0);  // closing the handle is the kernel's work, as at a crash
    }
    ::close(report[1]);
    ::close(command[0]);
    commands_ = command[1];
    if (pid_ < 0 || ::read(report[0], &result_, sizeof result_) != sizeof result_) result_ = -1;
    ::close(report[0]);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  ~Holder() { release(); }

  // What the child's open gave: kOk or its DOS error (-1 if it never said).
  int result() const { return result_; }

  // Tells the child to end and waits until it has.
  void release() {
    if (commands_ >= 0) ::close(commands_);
    commands_ = -1;
    reap();
  }

  void killHard() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    release();
  }

 private:
  void reap() {
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int commands_ = -1;
  int result_ = -1;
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
