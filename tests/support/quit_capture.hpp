// Runs code that may end the program through rt::quitProgram and tells how
// it ended, with what it wrote on stderr meanwhile, in the test's process.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "orbel/platform/rt/quit.hpp"

namespace orb::testing {

struct QuitOutcome {
  std::optional<int> exitCode;  // empty: the code returned without quitting
  std::string stderrText;
};

inline QuitOutcome quitOutcomeOf(const std::function<void()>& body) {
  QuitOutcome outcome;
  ::testing::internal::CaptureStderr();
  try {
    body();
  } catch (const rt::QuitRequest& q) {
    outcome.exitCode = q.exitCode();
  }
  outcome.stderrText = ::testing::internal::GetCapturedStderr();
  return outcome;
}

}  // namespace orb::testing
