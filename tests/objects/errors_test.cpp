/*
 * Raises the registry's errors by code and compares the error objects that reach the handler with
 * the expected texts and flags. Each test first sets up an ErrorRecorder, which keeps every error
 * raised and supplies the answer that raiseError returns. The code of the latest known error stays
 * readable through lastError, so the checks on it depend on the order of the raises.
 */
#include "orbel/objects/errors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/error_recorder.hpp"

namespace orb::objects {
namespace {

using rt::testing::ErrorRecorder;

// The subcode can't be worked out from the code: 91 has 9001, but 90 has 9999. Both are therefore
// listed.
struct Row {
  int code;
  int subCode;
  const char* description;
  const char* operation;
};

// Every code with its texts, as the framework's handler shows them.
const Row kRows[] = {
    {2, 1001, "Scope variable", "Hidden"},
    {1, 1002, "Scope variable", "Readonly"},
    {4, 1004, "Assignment error", "Not a valid value"},
    {10, 2001, "Error class", "Not method or variable"},
    {11, 2002, "Delegation error", "Not object"},
    {20, 3001, "Error class", "Not exist"},
    {50, 5001, "Error CodeBlock", "Compiled with /b"},
    {61, 6001, "No scope defined", "Alias not exit"},
    {62, 6002, "No scope defined", "Index count 0"},
    {63, 6003, "No scope defined", "Type mismatch"},
    {64, 6004, "No scope defined", "End < Ini"},
    {65, 6005, "No scope deleted", "Scope not defined"},
    {91, 9001, "HC link error", "Order not correct"},
    {98, 9002, "Null pointer", "Not method"},
    {90, 9999, "HC overflow", "Contact with technical support"},
};

TEST(RegistryErrors, EachCodeRaisesItsErrorObjectAndTheAnswerIsTheResult) {
  ErrorRecorder errors(rt::Value("substitute"));
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(raiseError(row.code).asString(), "substitute");
    // Read straight after the raise, so it is the error of this row.
    const rt::Error& e = errors.last();
    EXPECT_EQ(e.subsystem, "HC");
    EXPECT_EQ(e.subCode, row.subCode);
    EXPECT_EQ(e.description, row.description);
    EXPECT_EQ(e.operation, row.operation);
    EXPECT_EQ(e.severity, 2);
    EXPECT_TRUE(e.canSubstitute);
    EXPECT_FALSE(e.canDefault);
    EXPECT_FALSE(e.canRetry);
    EXPECT_EQ(e.genCode, 0);
    EXPECT_EQ(e.osCode, 0);
    EXPECT_EQ(e.tries, 0);
    EXPECT_EQ(e.filename, "");
    EXPECT_EQ(lastError(), row.code);
  }
  EXPECT_EQ(errors.errors.size(), std::size(kRows));
}

TEST(RegistryErrors, TheTypeErrorNamesTheExpectedType) {
  ErrorRecorder errors;
  // This error is tested apart from the table because its operation text is the third argument,
  // not a fixed one.
  raiseError(err::kType, {}, "Numeric");
  EXPECT_EQ(errors.last().subCode, 1003);
  EXPECT_EQ(errors.last().description, "Type variable");
  EXPECT_EQ(errors.last().operation, "Numeric");
}

TEST(RegistryErrors, AnUnknownCodeRaisesNothingAndKeepsTheLastCode) {
  ErrorRecorder errors;
  // A known error goes first, so that lastError has a value the unknown codes could wrongly
  // overwrite. 9999 is among them because it is a subcode, not a code.
  raiseError(err::kNotObject);
  for (const int code : {0, 5, 12, 99, 9999}) EXPECT_TRUE(raiseError(code).isNil()) << code;
  EXPECT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(lastError(), err::kNotObject);
  EXPECT_EQ(makeError(5), nullptr);
}

}  // namespace
}  // namespace orb::objects
