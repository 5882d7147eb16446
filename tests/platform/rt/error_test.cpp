#include "orbel/platform/rt/error.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "support/quit_capture.hpp"

#include "support/error_recorder.hpp"

namespace orb::rt {
namespace {

using testing::ErrorRecorder;

std::shared_ptr<Error> openError() {
  auto e = std::make_shared<Error>();
  e->genCode = gen::kOpen;
  e->osCode = 2;
  e->severity = severity::kError;
  e->subsystem = "DBFNTX";
  e->subCode = 1001;
  e->description = genCodeDescription(gen::kOpen);
  e->filename = "CLIENTS.DBF";
  e->operation = "USE";
  e->canRetry = true;
  e->canDefault = true;
  *e->args = {Value("CLIENTS")};
  return e;
}

TEST(ErrorBlock, GetsTheErrorWithItsFieldsAndAnswers) {
  ErrorRecorder errors(Value("answer"));
  const auto e = openError();
  EXPECT_EQ(raise(e).asString(), "answer");
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.errors[0], e);
  const Error& got = errors.last();
  EXPECT_EQ(got.genCode, gen::kOpen);
  EXPECT_EQ(got.osCode, 2);
  EXPECT_EQ(got.subsystem, "DBFNTX");
  EXPECT_EQ(got.subCode, 1001);
  EXPECT_EQ(got.description, "Open error");
  EXPECT_EQ(got.filename, "CLIENTS.DBF");
  EXPECT_TRUE(got.canRetry);
  EXPECT_FALSE(got.canSubstitute);
  EXPECT_EQ(got.args->at(0).asString(), "CLIENTS");
}

TEST(ErrorBlock, SetReturnsThePreviousAndNullRestoresTheDefault) {
  EXPECT_EQ(errorBlock(), defaultErrorBlock());
  const Block mine = makeBlock([](std::span<const Value>) { return Value(1); });
  EXPECT_EQ(setErrorBlock(mine), defaultErrorBlock());
  EXPECT_EQ(errorBlock(), mine);
  EXPECT_EQ(setErrorBlock(nullptr), mine);
  EXPECT_EQ(errorBlock(), defaultErrorBlock());
}

TEST(ErrorBlock, AValueHoldsAnError) {
  const auto e = openError();
  const Value v(e);
  EXPECT_EQ(valtype(v), "O");
  EXPECT_EQ(v.asObject()->className(), "ERROR");
  EXPECT_EQ(v.asObjectOf<Error>(), e);
}

TEST(ErrorBlock, MessageNamesTheFileElseTheOperation) {
  auto e = openError();
  EXPECT_EQ(errorMessage(*e), "Error DBFNTX/1001  Open error: CLIENTS.DBF");
  e->filename.clear();
  EXPECT_EQ(errorMessage(*e), "Error DBFNTX/1001  Open error: USE");
  e->operation.clear();
  EXPECT_EQ(errorMessage(*e), "Error DBFNTX/1001  Open error");
  EXPECT_STREQ(Failure(e).what(), "Error DBFNTX/1001  Open error");
}

TEST(ErrorBlock, BaseErrorsCarryTheirDescriptionAndArguments) {
  const auto e = baseError(gen::kBound, base::kArrayAccess, "array access", {Value(1), Value(2)});
  EXPECT_EQ(e->subsystem, "BASE");
  EXPECT_EQ(e->description, "Bound error");
  EXPECT_EQ(e->args->size(), 2u);
  EXPECT_EQ(e->severity, severity::kError);
}

TEST(ErrorBlock, SubstituteMustHaveTheNeededKind) {
  ErrorRecorder errors(Value(3));
  EXPECT_EQ(raiseForSubstitute(baseError(gen::kArg, base::kArgument, "X"), Kind::kNumber).asNumber(), 3);
  EXPECT_TRUE(errors.last().canSubstitute);
  EXPECT_THROW(raiseForSubstitute(baseError(gen::kArg, base::kArgument, "X"), Kind::kString), Failure);
  try {
    raiseUnrecoverable(baseError(gen::kArg, base::kArgument, "Y"));
    ADD_FAILURE() << "raiseUnrecoverable returned";
  } catch (const Failure& f) {
    EXPECT_EQ(f.error()->operation, "Y");
  }
}

// An operation that fails `failures` times, then works.
struct FlakyOperation {
  int failures;
  int calls = 0;
  bool operator()() { return ++calls > failures; }
};

TEST(Retry, RetriesWhileTheHandlerSaysTrueThenTakesTheDefault) {
  ErrorRecorder errors;
  std::vector<int> triesSeen;
  errors.answerWith([&](const Error& e) {
    triesSeen.push_back(e.tries);
    return Value(e.tries < 3);
  });
  const auto e = openError();
  FlakyOperation op{100};
  const RetryOutcome outcome = raiseRetrying(e, std::ref(op));
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_TRUE(outcome.tookDefault());
  EXPECT_EQ(op.calls, 2);
  EXPECT_EQ(triesSeen, (std::vector<int>{1, 2, 3}));
}

TEST(Retry, StopsWhenARetriedAttemptWorks) {
  ErrorRecorder errors(true);
  const auto e = openError();
  FlakyOperation op{1};
  const RetryOutcome outcome = raiseRetrying(e, std::ref(op));
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_FALSE(outcome.tookDefault());
  EXPECT_EQ(op.calls, 2);
  EXPECT_EQ(e->tries, 2);
}

TEST(Retry, NoRetryUnlessTheErrorCanRetry) {
  ErrorRecorder errors(true);
  auto e = openError();
  e->canRetry = false;
  FlakyOperation op{0};
  const RetryOutcome outcome = raiseRetrying(e, std::ref(op));
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_TRUE(outcome.answer.asLogical());
  EXPECT_EQ(op.calls, 0);
  EXPECT_EQ(errors.errors.size(), 1u);
}

TEST(DefaultErrorBlock, AnswersZeroForAZeroDivisorAndFalseWhenItCanDefault) {
  EXPECT_EQ(divide(1, 0).asNumber(), 0);
  auto e = openError();
  EXPECT_FALSE(raise(e).asLogical());
}

[[gnu::noinline]] void raiseBoundErrorInHelper() { aset(array(1), 5, "x"); }

TEST(DefaultErrorBlockQuit, PrintsTheErrorAndCallStackAndQuitsWithCodeOne) {
  const auto outcome = orb::testing::quitOutcomeOf(raiseBoundErrorInHelper);
  EXPECT_EQ(outcome.exitCode, 1);
  const std::regex report(
      R"(Error BASE/1133  Bound error: array assign\n(.*\n)*.*raiseBoundErrorInHelper\(\) \(error_test.cpp:[0-9]+\))");
  EXPECT_TRUE(std::regex_search(outcome.stderrText, report)) << outcome.stderrText;
}

TEST(DefaultErrorBlockQuit, ErrorsInsideTheHandlerNestingTooDeepEndTheProgram) {
  const auto outcome = orb::testing::quitOutcomeOf([] {
    ErrorRecorder errors;
    errors.answerWith([](const Error&) { return raise(baseError(gen::kArg, base::kArgument, "again")); });
    raise(baseError(gen::kArg, base::kArgument, "first"));
  });
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.stderrText.find("nest too deep"), std::string::npos) << outcome.stderrText;
  // The depth is counted down again on the way out: handlers work as before.
  ErrorRecorder errors(Value(7));
  EXPECT_EQ(raise(baseError(gen::kArg, base::kArgument, "later")).asNumber(), 7);
}

}  // namespace
}  // namespace orb::rt
