#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "error_fixture.hpp"
#include "orbel/app/loop_post.hpp"
#include "orbel/platform/rt/quit.hpp"
#include "orbel/platform/screen/screen.hpp"

namespace orb {
namespace {

// What a child process showed when it ended: one line a screen row, each
// the attribute of its first cell in hex, "|", and the row's text.
int gReportFd = -1;
testing::VirtualUser* gReportedUser = nullptr;

void reportScreenAtExit() {
  std::string text = std::to_string(screen::maxRow() + 1) + "x" + std::to_string(screen::maxCol() + 1) + "\n";
  for (int r = 0; r <= screen::maxRow(); ++r) {
    char attr[4];
    std::snprintf(attr, sizeof attr, "%02X|", gReportedUser->attrAt(r, 0));
    text += attr + gReportedUser->row(r) + "\n";
  }
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(gReportFd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

struct Ending {
  int exitCode = -1;
  std::vector<std::string> screen;  // the size first, then the rows
  std::string stderrText;
};

std::string readAll(int fd) {
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(fd);
  return out;
}

// Runs `body` in a child process, which must end the program (quitProgram).
Ending endingOf(testing::VirtualUser& user, const std::function<void()>& body) {
  int fds[2], errFds[2];
  if (pipe(fds) != 0 || pipe(errFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    close(errFds[0]);
    dup2(errFds[1], STDERR_FILENO);
    gReportFd = fds[1];
    gReportedUser = &user;
    std::atexit(reportScreenAtExit);
    try {
      body();
    } catch (const rt::QuitRequest& quit) {
      std::exit(quit.exitCode());  // what the program's entry point makes of it
    }
    _exit(99);  // it did not end
  }
  close(fds[1]);
  close(errFds[1]);
  const std::string out = readAll(fds[0]);  // the child writes little to stderr: no pipe fills up
  Ending ending;
  ending.stderrText = readAll(errFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ending.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const rt::Array lines = rt::astr2array(out, '\n');
  for (const rt::Value& line : *lines) ending.screen.push_back(line.asString());
  return ending;
}

[[gnu::noinline]] void raiseTheError() { rt::raise(makeError(rt::gen::kArg, 0, "", true, true)); }

// The user quits at the alert, or there is no application to show one.
const struct QuitCase {
  const char* what;
  bool uninstallFirst;
} kQuitCases[] = {{"the user quits", false}, {"no application", true}};

class QuitTest : public ErrorHandlerTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, EndsWithExitCodeOneOnAPlainScreenWithMessageAndCallers) {
  const Ending ending = endingOf(user, [this] {
    if (GetParam().uninstallFirst) {
      APP()->UnInstall();
      raiseTheError();
      return;
    }
    user.start(raiseTheError);
    user.key("Enter");  // Quit has the focus
    user.runUntilIdle();
  });
  EXPECT_EQ(ending.exitCode, 1);
  ASSERT_FALSE(ending.screen.empty());
  EXPECT_EQ(ending.screen[0], "25x80");
  const auto message = std::ranges::find_if(
      ending.screen, [](const std::string& l) { return l.find("Error BASE") != std::string::npos; });
  ASSERT_NE(message, ending.screen.end()) << ::testing::PrintToString(ending.screen);
  EXPECT_EQ(*message, "07|" + rt::padr("Error BASE/1001  Argument error: TESTOP", 80));
  ASSERT_NE(message + 1, ending.screen.end());
  EXPECT_TRUE((message + 1)->starts_with("07|Called from module: raiseTheError ")) << *(message + 1);
  EXPECT_EQ(
      std::ranges::count_if(ending.screen, [](const std::string& l) { return l.find("Quit") != std::string::npos; }), 0)
      << "the alert is gone";

  EXPECT_TRUE(
      ending.stderrText.starts_with("Error BASE/1001  Argument error: TESTOP\nCalled from module: raiseTheError"))
      << "the report outlives the terminal's screen: " << ending.stderrText;

  const std::vector<std::string> log = logLines();
  EXPECT_NE(std::ranges::find(log, "User action:   Quit  "), log.end());
}

INSTANTIATE_TEST_SUITE_P(Endings, QuitTest, ::testing::ValuesIn(kQuitCases),
                         [](const ::testing::TestParamInfo<QuitCase>& p) {
                           return std::string(p.param.uninstallFirst ? "NoApplication" : "UserQuits");
                         });

// Work another thread hands over raises an error while the alert of the
// first waits: it is not asked about. The error shown is answered Quit and
// logged once, with the later one's message; the program ends.
TEST_F(ErrorHandlerTest, AnErrorWhileTheAlertIsUpEndsTheProgramWithOneLogEntry) {
  const Ending ending = endingOf(user, [this] {
    user.start(raiseTheError);
    postToLoop([] { rt::raise(makeError(rt::gen::kBound, 0, "", false, true)); });
    user.runUntilIdle();
  });
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_TRUE(
      ending.stderrText.starts_with("Error BASE/1001  Argument error: TESTOP\n"
                                    "While it was shown: Error BASE/1002  Bound error: TESTOP\n"
                                    "Called from module: raiseTheError"))
      << ending.stderrText;
  const std::vector<std::string> log = logLines();
  EXPECT_EQ(std::ranges::count_if(log, [](const std::string& l) { return l.starts_with("Date: "); }), 1);
  EXPECT_NE(std::ranges::find(log, "Error message: Error BASE/1001  Argument error: TESTOP"), log.end());
  EXPECT_NE(std::ranges::find(log, "User action:   Quit  "), log.end());
  EXPECT_NE(std::ranges::find(log, "While it was shown: Error BASE/1002  Bound error: TESTOP"), log.end());
}

}  // namespace
}  // namespace orb
