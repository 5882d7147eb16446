// Tables written here, read by an independent reader (Python's dbfread), and
// a table written by an independent writer (Python's dbf) read here. Both
// need /usr/bin/python3 with the Debian packages python3-dbfread and
// python3-dbf; without them the tests are skipped.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "db_fixture.hpp"
#include "orbel/platform/rt/codepage.hpp"
#include "orbel/platform/rt/date.hpp"
#include "orbel/platform/rt/strings.hpp"

namespace orb::db {
namespace {

class CrossCheckTest : public testing::DbTest {};

TEST_F(CrossCheckTest, DbfreadReadsWhatWeWrite) {
  if (!pythonHas("dbfread")) GTEST_SKIP() << "needs /usr/bin/python3 with dbfread (Debian: python3-dbfread)";
  ASSERT_TRUE(dbCreate("OURS", {{"NAME", 'C', 10, 0},
                                {"AGE", 'N', 3, 0},
                                {"PRICE", 'N', 7, 2},
                                {"ACTIVE", 'L', 1, 0},
                                {"BORN", 'D', 8, 0},
                                {"NOTES", 'M', 10, 0}}));
  ASSERT_TRUE(dbUseArea(false, "", "OURS"));
  const auto add = [](const std::string& name, int age, double price, bool active, rt::Date born,
                      const std::string& notes) {
    dbAppend();
    fieldPut(1, rt::cp850(name));
    fieldPut(2, age);
    fieldPut(3, price);
    fieldPut(4, active);
    fieldPut(5, born);
    fieldPut(6, rt::cp850(notes));
  };
  add("Zoë Núñez", 42, 12.5, true, rt::makeDate(2024, 2, 29), "línea 1\r\nlínea 2");
  add("Bob", -7, -0.25, false, rt::Date{}, "");
  add("Gone", 1, 1000.0, true, rt::makeDate(1999, 12, 31), std::string(700, 'm'));
  dbDelete();
  add("Last", 0, 0, false, rt::makeDate(2000, 1, 1), "short");
  dbCloseArea();

  const std::string out = runPython(R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1] + '/OURS.DBF', encoding='cp850', char_decode_errors='strict', load=True)
print([(f.name, f.type, f.length, f.decimal_count) for f in t.fields])
for r in t.records: print(list(r.values()))
for r in t.deleted: print('deleted', [len(v) if k == 'NOTES' else v for k, v in r.items()])
)");
  EXPECT_EQ(out,
            "[('NAME', 'C', 10, 0), ('AGE', 'N', 3, 0), ('PRICE', 'N', 7, 2), ('ACTIVE', 'L', 1, 0), "
            "('BORN', 'D', 8, 0), ('NOTES', 'M', 10, 0)]\n"
            "['Zoë Núñez', 42, 12.5, True, datetime.date(2024, 2, 29), 'línea 1\\r\\nlínea 2']\n"
            "['Bob', -7, -0.25, False, None, None]\n"  // dbfread's reading of no memo
            "['Last', 0, 0.0, False, datetime.date(2000, 1, 1), 'short']\n"
            "deleted ['Gone', 1, 1000.0, True, datetime.date(1999, 12, 31), 700]\n");
}

TEST_F(CrossCheckTest, WeReadWhatPythonDbfWrites) {
  if (!pythonHas("dbf")) GTEST_SKIP() << "needs /usr/bin/python3 with dbf (Debian: python3-dbf)";
  runPython(R"(
import sys, datetime, dbf
t = dbf.Table(sys.argv[1] + '/THEIRS.DBF', 'NAME C(12); QTY N(5,0); PRICE N(8,2); OK L; BORN D; NOTES M',
              dbf_type='db3', codepage='cp850')
t.open(dbf.READ_WRITE)
t.append(('Zoë', 3, 9.99, True, datetime.date(1999, 12, 31), 'memo ' * 200))
t.append(('Bob', -12, -0.5, False, None, ''))
t.append(('Gone', 1, 1, None, None, 'x'))
dbf.delete(t[2])
t.close()
)");
  ASSERT_TRUE(dbUseArea(false, "", "THEIRS"));
  const rt::Array s = dbStruct();
  ASSERT_EQ(s->size(), 6u);
  EXPECT_EQ((*(*s)[2].asArray())[3].asNumber(), 2);
  ASSERT_EQ(lastrec(), 3);

  EXPECT_EQ(rtrimmed(fieldGet(1)), rt::cp850("Zoë"));
  EXPECT_EQ(fieldGet(2).asNumber(), 3);
  EXPECT_EQ(fieldGet(3).asNumber(), 9.99);
  EXPECT_TRUE(fieldGet(4).asLogical());
  EXPECT_EQ(fieldGet(5).asDate(), rt::makeDate(1999, 12, 31));
  EXPECT_EQ(fieldGet(6).asString(), rt::replicate("memo ", 200));
  EXPECT_FALSE(deleted());

  dbSkip();
  EXPECT_EQ(fieldGet(2).asNumber(), -12);
  EXPECT_EQ(fieldGet(3).asNumber(), -0.5);
  EXPECT_FALSE(fieldGet(4).asLogical());
  EXPECT_TRUE(fieldGet(5).asDate().empty());
  EXPECT_EQ(fieldGet(6).asString(), "");

  dbSkip();
  EXPECT_TRUE(deleted());
  EXPECT_FALSE(fieldGet(4).asLogical());  // unknown, written as '?'
  EXPECT_EQ(fieldGet(6).asString(), "x");

  // Our changes to their table: a longer memo and a pack.
  fieldPut(6, std::string(600, 'y'));
  dbPack();
  EXPECT_EQ(lastrec(), 2);
  dbGoBottom();
  EXPECT_EQ(rtrimmed(fieldGet(1)), "Bob");
}

// An append killed after each of its writes in turn: a fresh open here and
// dbfread, which reads to the end mark and not by the count, see the same
// records, whichever write was the last, but for the new record still marked
// deleted past the count after the first write, which dbfread lists too.
TEST_F(CrossCheckTest, DbfreadSeesAnAppendThatDiedAsWeDo) {
  if (!pythonHas("dbfread")) GTEST_SKIP() << "needs /usr/bin/python3 with dbfread (Debian: python3-dbfread)";
  ASSERT_TRUE(dbCreate("GROW", {{"NAME", 'C', 10, 0}, {"NOTES", 'M', 10, 0}}));
  ASSERT_TRUE(dbUseArea(false, "", "GROW"));
  for (const char* n : {"One", "Two"}) {
    dbAppend();
    fieldPut(1, n);
    fieldPut(2, std::string("memo of ") + n);
  }
  dbGoto(2);
  dbDelete();
  int torn = 0;
  while (appendDyingAfter(torn + 1, "GROW", "TORN" + std::to_string(torn + 1))) ++torn;
  ASSERT_GT(torn, 0);
  dbCloseArea();

  // Per copy: the unmarked records' names, then those of the marked ones.
  std::string ours;
  for (int k = 1; k <= torn; ++k) {
    ASSERT_TRUE(dbUseArea(false, "", "TORN" + std::to_string(k)));
    std::string live, marked;
    for (dbGoTop(); !eof(); dbSkip()) (deleted() ? marked : live) += " '" + name() + "'";
    ours += std::to_string(k) + live + " |" + marked + "\n";
    dbCloseArea();
  }
  std::string script = R"(
import sys, dbfread
for k in range(1, int(sys.argv[2]) + 1):
    t = dbfread.DBF(sys.argv[1] + '/TORN%d.DBF' % k, load=True)
    print(' '.join([str(k)] + ["'%s'" % r['NAME'] for r in t.records] + ['|'] + ["'%s'" % r['NAME'] for r in t.deleted]))
)";
  std::string expected = ours;
  expected.insert(expected.find('\n'), " ''");
  EXPECT_EQ(runPython(script, {std::to_string(torn)}), expected);
  EXPECT_NE(ours.find("1 'One' | 'Two'\n"), std::string::npos) << ours;  // killed before the count
}

// An append and a pack killed (SIGKILL, in a child process) right after each
// of their writes in turn: the table opens here, in python's dbf and in
// dbfread, and all three read the same records and memos. One instant no
// order of writes can make agree (see Table::append): after an append's
// first write dbfread, which reads to the end mark, also lists the record
// still marked deleted past the count; what it reads as live agrees.
TEST_F(CrossCheckTest, EveryReaderReadsATableKilledAfterAnyWrite) {
  if (!pythonHas("dbf") || !pythonHas("dbfread"))
    GTEST_SKIP() << "needs /usr/bin/python3 with dbf and dbfread (Debian: python3-dbf, python3-dbfread)";
  ASSERT_TRUE(dbCreate("KILL", {{"NAME", 'C', 10, 0}, {"NOTES", 'M', 10, 0}}));
  ASSERT_TRUE(dbUseArea(false, "", "KILL"));
  for (const char* n : {"One", "Two", "Three"}) {
    dbAppend();
    fieldPut(1, n);
    fieldPut(2, std::string("memo of ") + n);
  }
  dbGoto(2);
  dbDelete();
  dbCloseArea();
  const std::string dbf = contents(host("KILL.DBF")), dbt = contents(host("KILL.DBT"));

  const struct {
    const char* what;
    void (*run)();
    void (*hook)(std::function<void(int)>);
    std::vector<std::string> outcomes;  // live records | marked ones
  } operations[] = {
      {"append",
       [] { dbAppend(); },
       Table::setAppendInterruption,
       {"'One/memo of One' 'Three/memo of Three' | 'Two/memo of Two'",
        "'One/memo of One' 'Three/memo of Three' | 'Two/memo of Two' '/'",
        "'One/memo of One' 'Three/memo of Three' '/' | 'Two/memo of Two'"}},
      {"pack",
       [] { dbPack(); },
       Table::setPackWriteInterruption,
       {"'One/memo of One' 'Three/memo of Three' | 'Two/memo of Two'", "'One/memo of One' 'Three/memo of Three' |"}},
  };
  std::vector<std::string> copies;
  std::string ours, expected;
  for (const auto& op : operations) {
    for (int k = 1;; ++k) {
      SCOPED_TRACE(std::string(op.what) + " killed after write " + std::to_string(k));
      ASSERT_LT(k, 20);
      put("KILL.DBF", dbf);
      put("KILL.DBT", dbt);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        op.hook([k](int done) {
          if (done == k) ::raise(SIGKILL);
        });
        if (dbUseArea(false, "", "KILL")) op.run();
        ::_exit(errors.errors.empty() ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (!WIFSIGNALED(status)) {  // the operation has fewer writes: it finished
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_GT(k, 1);
        break;
      }
      ASSERT_EQ(WTERMSIG(status), SIGKILL);
      const std::string copy = "K" + std::to_string(copies.size() + 1);
      for (const char* ext : {".DBF", ".DBT"}) put(copy + ext, contents(host(std::string("KILL") + ext)));
      copies.push_back(copy);

      ASSERT_TRUE(dbUseArea(false, "", copy));
      std::string live, marked;
      for (dbGoTop(); !eof(); dbSkip())
        (deleted() ? marked : live) += " '" + name() + "/" + fieldGet(2).asString() + "'";
      const int64_t count = lastrec();
      dbCloseArea();
      const std::string seen = live.substr(1) + " |" + marked;
      EXPECT_NE(std::find(op.outcomes.begin(), op.outcomes.end(), seen), op.outcomes.end()) << seen;
      const std::string line = copy + " " + std::to_string(count) + " " + seen + "\n";
      ours += line;
      expected += "dbf " + line;
      if (std::string(op.what) == "append" && k == 1) {
        expected += "dbfread " + copy + " " + std::to_string(count + 1) + " " + seen + " '/'\n";
      } else {
        expected += "dbfread " + line;
      }
    }
  }
  ASSERT_FALSE(copies.empty());
  const std::string script = R"(
import sys, dbf, dbfread
def show(reader, name, live, marked):
    q = lambda rows: ''.join(" '%s/%s'" % (n.rstrip(), m or '') for n, m in rows)
    print(reader, name, len(live) + len(marked), q(live)[1:], '|' + q(marked))
for name in sys.argv[2:]:
    path = sys.argv[1] + '/' + name + '.DBF'
    try:
        t = dbf.Table(path)
        t.open(dbf.READ_ONLY)
        rows = [(r.name, r.notes, dbf.is_deleted(r)) for r in t]
        t.close()
        show('dbf', name, [(n, m) for n, m, d in rows if not d], [(n, m) for n, m, d in rows if d])
    except Exception as e:
        print('dbf', name, 'cannot read it:', e)
    try:
        t = dbfread.DBF(path, load=True)
        show('dbfread', name, [(r['NAME'], r['NOTES']) for r in t.records], [(r['NAME'], r['NOTES']) for r in t.deleted])
    except Exception as e:
        print('dbfread', name, 'cannot read it:', e)
)";
  std::string theirs;
  for (size_t i = 0; i < copies.size(); ++i) {
    const std::string line = runPython(script, {copies[i]});
    theirs += line;
  }
  EXPECT_EQ(theirs, expected) << "as read here:\n" << ours;
}

}  // namespace
}  // namespace orb::db
