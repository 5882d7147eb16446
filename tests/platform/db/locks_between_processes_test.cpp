// Record and file locks of shared tables between programs: other processes
// lock, change and append to the same table, and die holding locks.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "db_fixture.hpp"
#include "errors/orb_error.hpp"
#include "orbel/platform/files/files.hpp"
#include "support/other_process.hpp"

namespace orb::db {
namespace {

// The bytes of docs/sharing.md, "Record and file locks".
constexpr int64_t kLockBase = int64_t{1} << 39;
constexpr int64_t kLockSpan = int64_t{1} << 32;

class LocksBetweenProcessesTest : public testing::DbTest {
 protected:
  static bool openShared() { return dbUseArea(false, "", "PEOPLE", "", true); }

  // Whether any open of the table holds a lock on the bytes, as another
  // program that takes part would see it.
  bool heldOnHost(int64_t at, int64_t length) const {
    const int fd = ::open(host("PEOPLE.DBF").c_str(), O_RDWR);
    EXPECT_GE(fd, 0);
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = at;
    l.l_len = length;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
    ::close(fd);
    return held;
  }

  static std::vector<int64_t> lockList() {
    std::vector<int64_t> out;
    const rt::Array list = dbRLockList();
    for (const rt::Value& v : *list) out.push_back(static_cast<int64_t>(v.asNumber()));
    return out;
  }

  // Records 1..4 that another program can lock now, one bit each (bit n-1).
  static int lockableElsewhere() {
    orb::testing::OtherProcess probe([] {
      if (!openShared()) return 255;
      int bits = 0;
      for (int n = 1; n <= 4; ++n) {
        if (dbRLock(n)) bits |= 1 << (n - 1);
        dbUnlock();
      }
      return bits;
    });
    return probe.result();
  }
};

TEST_F(LocksBetweenProcessesTest, IncrementsUnderTheRecordLockAreNeverLost) {
  createPeople(1);
  constexpr int kTimes = 300;
  const std::vector<int> answers = orb::testing::runTogether(2, [&](int) {
    if (!openShared()) return 1;
    for (int i = 0; i < kTimes; ++i) {
      while (!rlock()) {
        if (!neterr()) return 2;
      }
      fieldPut(2, fieldGet(2).asNumber() + 1);
      dbUnlock();
    }
    dbCloseAll();
    return errors.errors.empty() ? 0 : 3;
  });
  EXPECT_EQ(answers, (std::vector<int>{0, 0}));
  ASSERT_TRUE(openShared());
  EXPECT_EQ(fieldGet(2).asNumber(), 1 + 2 * kTimes);
}

TEST_F(LocksBetweenProcessesTest, AHeldLockAnswersFalseAtOnceWithTheNetworkErrorSet) {
  createPeople(3);
  orb::testing::OtherProcess holder([] { return openShared() && dbRLock(2) ? 0 : 1; });
  ASSERT_EQ(holder.result(), 0);
  ASSERT_TRUE(openShared());
  struct Case {
    const char* what;
    bool (*lock)();
    bool locked;
  };
  const Case cases[] = {
      {"another record", [] { return dbRLock(1); }, true},
      {"the held record", [] { return dbRLock(2); }, false},
      {"the held record by RLOCK", [] { return dbGoto(2), rlock(); }, false},
      {"the file", [] { return flock(); }, false},
  };
  for (const Case& c : cases) {
    neterr(true);
    EXPECT_EQ(c.lock(), c.locked) << c.what;
    EXPECT_EQ(neterr(), !c.locked) << c.what;
    dbUnlock();
  }
  holder.release();
  EXPECT_TRUE(dbRLock(2));
  EXPECT_TRUE(flock());
}

TEST_F(LocksBetweenProcessesTest, ALockHolderKilledLeavesItsLocksFreeAtOnce) {
  createPeople(2);
  for (const bool wholeFile : {false, true}) {
    orb::testing::OtherProcess holder([&] { return openShared() && (wholeFile ? flock() : dbRLock(1)) ? 0 : 1; });
    ASSERT_EQ(holder.result(), 0) << wholeFile;
    ASSERT_TRUE(openShared());
    EXPECT_FALSE(dbRLock(1)) << wholeFile;
    holder.killHard();
    EXPECT_TRUE(dbRLock(1)) << wholeFile;
    EXPECT_TRUE(flock()) << wholeFile;
    dbCloseAll();
  }
}

TEST_F(LocksBetweenProcessesTest, AWriteToARecordNotLockedIsRefusedAndStoresNothing) {
  createPeople(2);
  struct Case {
    const char* operation;
    void (*write)();
    void (*lock)();  // what the program holds when it writes, or null
    bool stored;
  };
  const Case cases[] = {
      {"FIELDPUT", [] { fieldPut(2, 50); }, nullptr, false},
      {"DBDELETE", [] { dbDelete(); }, nullptr, false},
      {"FIELDPUT", [] { fieldPut(2, 50); }, [] { dbRLock(2); }, false},
      {"FIELDPUT", [] { fieldPut(2, 50); }, [] { dbRLock(1), dbRUnlock(1); }, false},
      {"FIELDPUT", [] { fieldPut(2, 50); }, [] { dbRLock(1); }, true},
      {"FIELDPUT", [] { fieldPut(2, 50); }, [] { rlock(); }, true},
      {"FIELDPUT", [] { fieldPut(2, 50); }, [] { flock(); }, true},
      {"DBDELETE", [] { dbDelete(); }, [] { flock(); }, true},
  };
  for (const Case& c : cases) {
    const auto label = ::testing::Message() << c.operation << " after lock " << (&c - cases);
    ASSERT_TRUE(openShared());
    dbGoto(1);
    if (c.lock) c.lock();
    c.write();
    if (!c.stored) {
      const auto e = takeError();
      EXPECT_EQ(e->genCode, rt::gen::kLock) << label;
      EXPECT_EQ(e->filename, "PEOPLE.DBF") << label;
      EXPECT_EQ(e->operation, c.operation) << label;
      EXPECT_TRUE(e->canDefault) << label;
    }
    dbCloseAll();
    // What another program reads.
    orb::testing::OtherProcess reader([] {
      if (!openShared()) return 255;
      return (fieldGet(2).asNumber() == 50 ? 1 : 0) | (deleted() ? 2 : 0);
    });
    const int changed = c.stored ? (std::string(c.operation) == "DBDELETE" ? 2 : 1) : 0;
    EXPECT_EQ(reader.result(), changed) << label;
    reader.release();
    createPeople(2);
  }
}

TEST_F(LocksBetweenProcessesTest, TheRecallOfARecordNotLockedIsRefusedToo) {
  createPeople(1);
  ASSERT_TRUE(dbUseArea(false, "", "PEOPLE"));
  dbDelete();
  dbCloseAll();
  ASSERT_TRUE(openShared());
  dbRecall();
  EXPECT_EQ(takeError()->operation, "DBRECALL");
  EXPECT_TRUE(deleted());
  ASSERT_TRUE(rlock());
  dbRecall();
  EXPECT_FALSE(deleted());
}

TEST_F(LocksBetweenProcessesTest, TheFileLockAndRecordLocksKeepEachOtherOut) {
  createPeople(3);
  struct Case {
    const char* held;  // by the other program: "record 2" or "file"
    const char* tried;
    bool succeeded;
  };
  const Case cases[] = {
      {"record 2", "file", false},  {"record 2", "record 1", true}, {"record 2", "record 2", false},
      {"record 2", "append", true}, {"file", "file", false},        {"file", "record 1", false},
      {"file", "record 2", false},  {"file", "append", false},
  };
  for (const Case& c : cases) {
    const auto label = ::testing::Message() << "held " << c.held << ", tried " << c.tried;
    const bool file = std::string(c.held) == "file";
    orb::testing::OtherProcess holder([&] { return openShared() && (file ? flock() : dbRLock(2)) ? 0 : 1; });
    ASSERT_EQ(holder.result(), 0) << label;
    ASSERT_TRUE(openShared());
    const std::string tried = c.tried;
    bool succeeded = false;
    if (tried == "file") succeeded = flock();
    if (tried == "record 1") succeeded = dbRLock(1);
    if (tried == "record 2") succeeded = dbRLock(2);
    if (tried == "append") {
      dbAppend();
      succeeded = lastrec() == 4;
      if (succeeded) {
        EXPECT_EQ(lockList(), std::vector<int64_t>{4}) << label;
        dbRUnlock(4);
        dbGoto(4);
        dbDelete();  // no longer locked: refused, and the record stays
        EXPECT_EQ(takeError()->genCode, rt::gen::kLock) << label;
      } else {
        const auto e = takeError();
        EXPECT_EQ(e->genCode, rt::gen::kAppendLock) << label;
        EXPECT_EQ(e->operation, "DBAPPEND") << label;
        EXPECT_EQ(e->filename, "PEOPLE.DBF") << label;
      }
    }
    EXPECT_EQ(succeeded, c.succeeded) << label;
    dbCloseAll();
    holder.release();
    createPeople(3);
  }
}

// The framework's error handler takes a held append lock for contention the
// program tests with NETERR: no alert, no end of the program.
TEST_F(LocksBetweenProcessesTest, UnderTheFrameworksHandlerAHeldAppendLockSetsTheNetworkErrorFlag) {
  createPeople(1);
  orb::testing::OtherProcess holder([] { return openShared() && flock() ? 0 : 1; });
  ASSERT_EQ(holder.result(), 0);
  ASSERT_TRUE(openShared());
  struct FrameworkHandler {
    FrameworkHandler() : previous(rt::setErrorBlock(orbErrorBlock())) {}
    ~FrameworkHandler() { rt::setErrorBlock(previous); }
    rt::Block previous;
  };
  for (const bool held : {true, false}) {
    if (!held) holder.release();
    {
      const FrameworkHandler handler;
      dbAppend();
    }
    EXPECT_EQ(neterr(), held) << held;
    EXPECT_EQ(lastrec(), held ? 1 : 2) << held;
  }
}

TEST_F(LocksBetweenProcessesTest, TheLockListNamesTheLockedRecordsAndTheHostHoldsJustThose) {
  createPeople(4);
  ASSERT_TRUE(openShared());
  struct Step {
    const char* what;
    void (*act)();
    std::vector<int64_t> list;
    int lockableElsewhere;  // bits of records 1..4
  };
  const Step steps[] = {
      {"DBRLOCK 3, 1, 2", [] { dbRLock(3), dbRLock(1), dbRLock(2); }, {1, 2, 3}, 0b1000},
      {"DBRLOCK of one held", [] { dbRLock(2); }, {1, 2, 3}, 0b1000},
      {"DBRUNLOCK 2", [] { dbRUnlock(2); }, {1, 3}, 0b1010},
      {"RLOCK of record 3", [] { dbGoto(3), rlock(); }, {3}, 0b1011},
      {"RLOCK of record 4", [] { dbGoto(4), rlock(); }, {4}, 0b0111},
      {"FLOCK", [] { flock(); }, {}, 0b0000},
      {"DBRUNLOCK 1 under FLOCK", [] { dbRUnlock(1); }, {}, 0b0000},
      {"RLOCK under FLOCK", [] { dbGoto(2), rlock(); }, {2}, 0b1101},
      {"DBRLOCK 0", [] { dbGoto(1), dbRLock(0); }, {1, 2}, 0b1100},
      {"DBAPPEND", [] { dbAppend(); }, {5}, 0b1111},
      {"DBRUNLOCK 0", [] { dbRLock(1), dbRUnlock(0); }, {}, 0b1111},
      {"DBRLOCK past the end", [] { dbRLock(6); }, {}, 0b1111},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(lockList(), s.list) << s.what;
    EXPECT_EQ(lockableElsewhere(), s.lockableElsewhere) << s.what;
  }
  dbRLock(2);
  dbUnlockAll();
  EXPECT_EQ(lockableElsewhere(), 0b1111);
}

TEST_F(LocksBetweenProcessesTest, LocksLieAtTheDocumentedBytesAndCloseWithTheTable) {
  createPeople(3);
  struct Case {
    bool shared;
    bool onHost;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    const auto label = ::testing::Message() << (c.shared ? "shared" : "exclusive");
    ASSERT_TRUE(dbUseArea(false, "", "PEOPLE", "", c.shared));
    EXPECT_TRUE(dbRLock(2)) << label;
    EXPECT_EQ(heldOnHost(kLockBase + 2, 1), c.onHost) << label;
    EXPECT_FALSE(heldOnHost(kLockBase + 1, 1)) << label;
    EXPECT_FALSE(heldOnHost(kLockBase + 3, 1)) << label;
    EXPECT_TRUE(flock()) << label;
    EXPECT_EQ(heldOnHost(kLockBase, 1), c.onHost) << label;                  // the append lock with it
    EXPECT_EQ(heldOnHost(kLockBase + kLockSpan - 1, 1), c.onHost) << label;  // the last record number
    EXPECT_FALSE(heldOnHost(kLockBase + kLockSpan, 1)) << label;
    dbAppend();
    EXPECT_EQ(lastrec(), 4) << label;
    fieldPut(2, 40);
    EXPECT_TRUE(takeErrors().empty()) << label;
    dbCloseAll();
    EXPECT_FALSE(heldOnHost(kLockBase, kLockSpan)) << label;
    createPeople(3);
  }
}

// Eight programs append a thousand records each at once: every record lands
// once, in its program's order, and the independent readers (dbf, which
// goes by the count, and dbfread, which reads to the end mark) read the
// same records.
TEST_F(LocksBetweenProcessesTest, AppendsFromSeveralProgramsAllLandOnce) {
  ASSERT_TRUE(dbCreate("PEOPLE", {{"NAME", 'C', 10, 0}, {"AGE", 'N', 3, 0}}));
  constexpr int kPrograms = 8;
  constexpr int kAppends = 1000;
  const std::vector<int> answers = orb::testing::runTogether(kPrograms, [&](int program) {
    if (!openShared()) return 1;
    for (int i = 0; i < kAppends; ++i) {
      for (;;) {
        const size_t before = errors.errors.size();
        dbAppend();
        if (errors.errors.size() == before) break;
        if (errors.errors.back()->genCode != rt::gen::kAppendLock) return 2;
        errors.errors.pop_back();
      }
      fieldPut(1, std::to_string(program) + "-" + std::to_string(i));
      fieldPut(2, program);
    }
    dbCloseAll();
    return errors.errors.empty() ? 0 : 3;
  });
  EXPECT_EQ(answers, std::vector<int>(kPrograms, 0));
  ASSERT_TRUE(openShared());
  ASSERT_EQ(lastrec(), kPrograms * kAppends);
  std::set<std::string> seen;
  std::vector<int> next(kPrograms, 0);
  for (dbGoTop(); !eof(); dbSkip()) {
    const std::string n = name();
    EXPECT_TRUE(seen.insert(n).second) << n;
    const auto program = static_cast<size_t>(fieldGet(2).asNumber());
    ASSERT_LT(program, next.size()) << recno();
    // Each program's appends come in its own order.
    EXPECT_EQ(n, std::to_string(program) + "-" + std::to_string(next[program]++)) << recno();
  }
  EXPECT_EQ(next, std::vector<int>(kPrograms, kAppends));
  dbCloseAll();
  if (!pythonHas("dbf") || !pythonHas("dbfread")) {
    GTEST_SKIP() << "needs /usr/bin/python3 with dbf and dbfread (Debian: python3-dbf, python3-dbfread)";
  }
  const std::string summary = runPython(R"(
import sys, dbf, dbfread
path = sys.argv[1] + '/PEOPLE.DBF'
t = dbf.Table(path)
t.open(dbf.READ_ONLY)
a = sorted(r.name.strip() for r in t)
t.close()
b = sorted(r['NAME'].strip() for r in dbfread.DBF(path, load=True))
print(len(a), len(set(a)), a == b)
)");
  EXPECT_EQ(summary, std::to_string(kPrograms * kAppends) + " " + std::to_string(kPrograms * kAppends) + " True\n");
}

}  // namespace
}  // namespace orb::db
