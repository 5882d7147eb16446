#include "orbel/platform/rt/quit.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orb::rt {
namespace {

// Hooks stay registered for the rest of the program: they only write here.
std::string& trace() {
  static std::string t;
  return t;
}

void registerHooksOnce() {
  static const bool done = [] {
    addHostRestoreHook([] { trace() += "a"; });
    addHostRestoreHook([] { trace() += "b"; });
    addHostRestoreHook(nullptr);  // ignored
    return true;
  }();
  (void)done;
}

TEST(QuitProgram, RestoresTheHostNewestHookFirstThenThrowsTheExitCode) {
  registerHooksOnce();
  for (const int code : {0, 1, 2, 77}) {
    trace().clear();
    std::string seenWhenThrown;
    try {
      quitProgram(code);
    } catch (const QuitRequest& q) {
      seenWhenThrown = trace();
      EXPECT_EQ(q.exitCode(), code);
    }
    EXPECT_EQ(seenWhenThrown, "ba") << "code " << code;
  }
}

TEST(QuitProgram, GenericHandlersOfTheLibraryDoNotCatchIt) {
  bool caughtAsStdException = false, caughtAsQuit = false;
  try {
    try {
      quitProgram(3);
    } catch (const std::exception&) {
      caughtAsStdException = true;
    }
  } catch (const QuitRequest&) {
    caughtAsQuit = true;
  }
  EXPECT_FALSE(caughtAsStdException);
  EXPECT_TRUE(caughtAsQuit);
}

TEST(RestoreHost, RunsEveryHookEachTime) {
  registerHooksOnce();
  trace().clear();
  restoreHost();
  restoreHost();
  EXPECT_EQ(trace(), "baba");
}

}  // namespace
}  // namespace orb::rt
