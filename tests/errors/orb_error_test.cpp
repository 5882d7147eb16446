#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "error_fixture.hpp"
#include "errors/dos_errors.hpp"
#include "orbel/platform/db/db.hpp"
#include "orbel/platform/rt/strings.hpp"

namespace orb {
namespace {

// Where the errors of these tests come from, for the log's first caller.
int gRaiseLine = 0;
[[gnu::noinline]] rt::Value raiseFromHere(const std::shared_ptr<rt::Error>& e) {
  gRaiseLine = __LINE__ + 1;  // the call's line is the one logged
  return rt::raise(e);
}

// Each error is raised in turn on the program thread.
class OrbErrorTest : public ErrorHandlerTest {
 protected:
  void raiseInProgram(std::vector<std::shared_ptr<rt::Error>> errors) {
    user.start([this, errors] {
      for (const auto& e : errors) answers.push_back(raiseFromHere(e));
    });
  }
  void keys(const std::vector<std::string>& names) {
    for (const std::string& k : names) user.key(k);
    user.runUntilIdle();
  }

  // The answers as logicals (-1: another kind).
  std::vector<int> logicalAnswers() const {
    std::vector<int> out;
    for (const rt::Value& a : answers) out.push_back(a.isLogical() ? a.asLogical() : -1);
    return out;
  }

  std::vector<rt::Value> answers;
};

TEST_F(OrbErrorTest, AZeroDivisorGivesZeroWithoutAsking) {
  EXPECT_EQ(rt::divide(7, 0).asNumber(), 0);
  EXPECT_FALSE(files::file(kErrorLogName));
}

// Contention on a network is for the program to test with NETERR, as long
// as the error can take the default: no alert, no log entry.
TEST_F(OrbErrorTest, SharingConflictsAndAppendLocksAreAbsorbed) {
  const struct {
    const char* what;
    int genCode, osCode;
  } cases[] = {
      {"file held exclusively", rt::gen::kOpen, files::kSharingViolation},
      {"append lock", rt::gen::kAppendLock, 0},
      {"append lock on a held file", rt::gen::kAppendLock, files::kSharingViolation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NETERR(false);
    const rt::Value answer = rt::raise(makeError(c.genCode, c.osCode, "DATA.DBF", true, true));
    EXPECT_TRUE(answer.isLogical() && !answer.asLogical());
    EXPECT_TRUE(NETERR());
  }
  EXPECT_FALSE(files::file(kErrorLogName));
}

// Without the default, or on another operation, the user is asked.
TEST_F(OrbErrorTest, OtherContentionIsAskedAbout) {
  raiseInProgram(
      {makeError(rt::gen::kOpen, 32, "DATA.DBF", true, false), makeError(rt::gen::kWrite, 32, "X.DBF", false, true)});
  EXPECT_TRUE(user.shows("Sharing violation"));
  keys({"Right", "Enter"});
  EXPECT_TRUE(user.shows("<X.DBF>"));
  keys({"Right", "Enter"});
  ASSERT_TRUE(user.finished());
  EXPECT_EQ(logicalAnswers(), (std::vector<int>{true, false}));
  EXPECT_FALSE(NETERR());
}

// The buttons follow what the error allows; the caption chosen decides the
// answer and is logged with its blanks.
TEST_F(OrbErrorTest, RetryAndDefaultAnswerTrueAndFalseAndAreLogged) {
  const struct {
    bool canRetry, canDefault;
    std::vector<std::string> keys;
    bool answer;
    const char* caption;
  } cases[] = {
      {true, false, {"Right", "Enter"}, true, "  Retry  "},
      {false, true, {"Right", "Enter"}, false, "  Default  "},
      {true, true, {"Right", "Enter"}, true, "  Retry  "},
      {true, true, {"Left", "Enter"}, false, "  Default  "},
  };
  std::vector<std::shared_ptr<rt::Error>> errors;
  for (const auto& c : cases) errors.push_back(makeError(rt::gen::kArg, 0, "", c.canRetry, c.canDefault));
  raiseInProgram(errors);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const auto& c = cases[i];
    ASSERT_TRUE(user.shows("Error BASE/1001  Argument error: TESTOP"));
    EXPECT_TRUE(user.shows("Quit"));
    EXPECT_EQ(user.shows("Retry"), c.canRetry) << user.screen();
    EXPECT_EQ(user.shows("Default"), c.canDefault);
    keys(c.keys);
    ASSERT_EQ(answers.size(), i + 1);
    EXPECT_EQ(logicalAnswers()[i], c.answer);
  }
  std::vector<std::string> actions;
  for (const std::string& line : logLines())
    if (line.starts_with("User action: ")) actions.push_back(line.substr(13));
  std::vector<std::string> expected;
  for (const auto& c : cases) expected.push_back(c.caption);
  EXPECT_EQ(actions, expected);
}

TEST_F(OrbErrorTest, AnAlertClosedWithoutAButtonComesBack) {
  raiseInProgram({makeError(rt::gen::kArg, 0, "", true, false)});
  for (const char* closing : {"Esc", "Alt+F4"}) {
    keys({closing});
    EXPECT_TRUE(user.shows("Argument error")) << closing;
  }
  keys({"Right", "Enter"});
  ASSERT_TRUE(user.finished());
  EXPECT_EQ(logicalAnswers(), std::vector<int>{true});
  EXPECT_EQ(std::ranges::count_if(logLines(), [](const std::string& l) { return l.starts_with("Date: "); }), 1);
}

// The alert's lines of text, from the row of `first` down to the top of
// the buttons' boxes (the row above their prompts), each trimmed: what
// lies between the red frame's sides.
std::vector<std::string> alertLinesFrom(const testing::VirtualUser& user, std::string_view first) {
  std::vector<std::string> lines;
  const int buttonsTop = user.find("Quit").first - 1;
  for (int r = user.find(first).first; r >= 0 && r < buttonsTop; ++r) {
    int left = -1, right = -1;
    for (int c = 0; c < 80; ++c) {
      if (((user.attrAt(r, c) >> 4) & 7) != 4) continue;
      if (left < 0) left = c;
      right = c;
    }
    lines.push_back(left < 0 ? "" : rt::alltrim(user.text(r, left + 1, right - left - 1)));
  }
  return lines;
}

// A damaged table's message is wider than the screen: the user reads all
// of it, wrapped, and Default goes on after one log entry.
TEST_F(OrbErrorTest, ADamagedTablesLongMessageIsShownWrappedAndDefaultGoesOn) {
  ASSERT_TRUE(db::dbCreate("BROKEN", {{"NAME", 'C', 10, 0}}));
  const int handle = files::fopen("BROKEN.DBF", files::kOpenReadWrite);
  ASSERT_GE(handle, 0);
  files::fseek(handle, 4);  // the record count: 5000
  files::fwrite(handle, std::string("\x88\x13\0\0", 4));
  files::fclose(handle);
  const std::string message =
      "Error DBF/1012  Corruption detected (the file holds 66 bytes but its header counts 5000 records (55065 "
      "bytes)): BROKEN.DBF";
  bool opened = true;
  user.start([&] { opened = db::dbUseArea(false, "", "BROKEN"); });
  EXPECT_EQ(alertLinesFrom(user, "Error DBF/1012"),
            (std::vector<std::string>{"Error DBF/1012  Corruption detected (the file holds 66 bytes but its header",
                                      "counts 5000 records (55065 bytes)): BROKEN.DBF"}))
      << user.screen();
  EXPECT_TRUE(user.shows("Quit"));
  EXPECT_TRUE(user.shows("Default"));
  keys({"Right", "Enter"});
  ASSERT_TRUE(user.finished()) << user.screen();
  EXPECT_FALSE(opened);
  const std::vector<std::string> lines = logLines();
  EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.starts_with("Date: "); }), 1);
  EXPECT_NE(std::ranges::find(lines, "Error message: " + message), lines.end());
  EXPECT_NE(std::ranges::find(lines, "User action:   Default  "), lines.end());
}

// "<DATA.DBF>", "File not found", "(Dos Error Code:  2)" on three rows.
TEST_F(OrbErrorTest, ADosErrorIsShownByItsCodeAndLoggedWithIt) {
  raiseInProgram({makeError(rt::gen::kOpen, 2, "DATA.DBF", false, true)});
  const auto [row, col] = user.find("<DATA.DBF>");
  ASSERT_GE(row, 0);
  EXPECT_EQ(user.find("File not found").first, row + 1);
  EXPECT_EQ(user.find("(Dos Error Code:  2)").first, row + 2);
  EXPECT_FALSE(user.shows("Open error")) << "the DOS alert replaces the message";
  keys({"Right", "Enter"});
  ASSERT_TRUE(user.finished());
  EXPECT_EQ(logicalAnswers(), std::vector<int>{false});
  const std::vector<std::string> lines = logLines();
  EXPECT_NE(std::ranges::find(lines, "Error message: Error BASE/1021  Open error: DATA.DBF (DOS Error: 2) "),
            lines.end());
}

TEST_F(OrbErrorTest, TheLogStartsWithItsHeaderAndGrowsByOneEntryAnError) {
  user.clock().setTimeOfDay(13 * 3600 + 4 * 60 + 5);
  raiseInProgram({makeError(rt::gen::kArg, 0, "", true, false), makeError(rt::gen::kBound, 0, "", false, true)});
  keys({"Right", "Enter"});
  const std::vector<std::string> first = logLines();
  keys({"Right", "Enter"});
  const std::vector<std::string> both = logLines();
  ASSERT_TRUE(user.finished());

  const std::string rule(80, '-');
  ASSERT_GE(first.size(), 9u);
  EXPECT_EQ(first[0], rule);
  EXPECT_EQ(first[1], rt::padc("ORBEL FOR VANTOR ERROR LOGING FILE", 80));
  EXPECT_EQ(first[2], rule);
  EXPECT_EQ(first[3], "Date: 01/15/26          Time: 13:04:05");
  EXPECT_EQ(first[4], "Error message: Error BASE/1001  Argument error: TESTOP");
  EXPECT_EQ(first[5], "User action:   Retry  ");
  EXPECT_EQ(first[6], "");
  EXPECT_EQ(first[7],
            "Called from module: " + rt::padr("raiseFromHere", 50) + "(Line: " + std::to_string(gRaiseLine) + ")");
  EXPECT_EQ(first.back(), rule);

  ASSERT_EQ(both.size(), 2 * first.size() - 3) << "a second entry of the same depth, no second header";
  EXPECT_TRUE(std::equal(first.begin(), first.end(), both.begin()));
  EXPECT_EQ(both[first.size() + 1], "Error message: Error BASE/1002  Bound error: TESTOP");
  EXPECT_EQ(rt::substr(files::memoread(kErrorLogName), 81, 2), "\r\n");
}

TEST_F(OrbErrorTest, ALogThatCannotBeOpenedIsLeftAloneAndTheFileErrorKept) {
  files::memowrit(kErrorLogName, "kept\r\n");
  const int holder = files::fopen(kErrorLogName, files::kOpenReadWrite | files::kShareExclusive);
  ASSERT_GE(holder, 0);
  int fileError = -1;
  user.start([&] {
    files::setError(files::kAccessDenied);
    answers.push_back(raiseFromHere(makeError(rt::gen::kArg, 0, "", true, false)));
    fileError = files::ferror();
  });
  keys({"Right", "Enter"});
  ASSERT_TRUE(user.finished());
  EXPECT_EQ(logicalAnswers(), std::vector<int>{true});
  EXPECT_EQ(fileError, files::kAccessDenied);
  files::fclose(holder);
  EXPECT_EQ(files::memoread(kErrorLogName), "kept\r\n");
}

TEST_F(OrbErrorTest, DosErrCodeReturnsTheButtonChosen) {
  int answer = -1;
  user.start([&] { answer = DOSERRCODE("CLIENTS.DBF", 5, "Ask the administrator", {"  &Yes  ", "  &No  "}); });
  EXPECT_TRUE(user.shows("Access denied")) << user.screen();
  EXPECT_EQ(user.find("(Dos Error Code:  5)").first + 1, user.find("Ask the administrator").first);
  keys({"Alt+N"});
  ASSERT_TRUE(user.finished());
  EXPECT_EQ(answer, 2);
}

TEST_F(OrbErrorTest, TheBlockTakesOnlyErrorObjects) {
  const rt::Block previous = rt::setErrorBlock(rt::makeBlock([](std::span<const rt::Value> args) {
    return rt::Value(rt::argAt(args, 0).asObjectOf<rt::Error>()->operation);
  }));
  const std::vector<rt::Value> notAnError{rt::Value("no error")};
  EXPECT_EQ((*orbErrorBlock())(notAnError).asString(), "ORB_ERROR");
  rt::setErrorBlock(previous);
}

}  // namespace
}  // namespace orb
