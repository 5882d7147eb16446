#include <gtest/gtest.h>

#include <string>

#include "errors/dos_errors.hpp"
#include "errors/error_message.hpp"

namespace orb {
namespace {

struct MessageCase {
  const char* what;
  int severity;
  const char* subsystem;
  int subCode;
  const char* description;
  const char* filename;
  const char* operation;
  const char* expected;
};

const MessageCase kMessageCases[] = {
    {"error with operation", 2, "BASE", 1099, "Argument error", "", "SUBSTR",
     "Error BASE/1099  Argument error: SUBSTR"},
    {"the file name comes before the operation", 2, "DBFNTX", 1001, "Open error", "DATA.DBF", "USE",
     "Error DBFNTX/1001  Open error: DATA.DBF"},
    {"warning", 1, "BASE", 1099, "Argument error", "", "X", "Warning BASE/1099  Argument error: X"},
    {"no severity is a warning too", 0, "TERM", 2, "Not ready", "", "", "Warning TERM/2  Not ready"},
    {"catastrophic is an error", 3, "BASE", 5, "Memory low", "", "", "Error BASE/5  Memory low"},
    {"no subsystem name", 2, "", 7, "Odd", "", "", "Error ?\?\?/7  Odd"},
    {"no subsystem code", 2, "APP", 0, "Odd", "", "", "Error APP/?\?\?  Odd"},
    {"no description", 2, "APP", 3, "", "", "RUN", "Error APP/3: RUN"},
    {"nothing at all", 2, "", 0, "", "", "", "Error ?\?\?/?\?\?"},
};

TEST(ErrorMessage, DescribesTheErrorOnOneLine) {
  for (const MessageCase& c : kMessageCases) {
    rt::Error e;
    e.severity = c.severity;
    e.subsystem = c.subsystem;
    e.subCode = c.subCode;
    e.description = c.description;
    e.filename = c.filename;
    e.operation = c.operation;
    EXPECT_EQ(ERRORMESSA(e), c.expected) << c.what;
  }
}

TEST(DosErrors, DescribedCodesAndNoTextForOthers) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "Successful"},
      {2, "File not found"},
      {32, "Sharing violation"},
      {33, "Lock Violation"},
      {1, ""},
      {7, ""},
      {34, ""},
      {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(dosErrorText(c.code), c.text) << c.code;
}

TEST(DosErrors, AlertTextNamesTheFileAndTheCodeInTwoColumns) {
  EXPECT_EQ(dosAlertText("DATA.DBF", 2), "<DATA.DBF>;File not found;(Dos Error Code:  2);");
  EXPECT_EQ(dosAlertText("", 32, "Try again later"), "Sharing violation;(Dos Error Code: 32);Try again later");
  EXPECT_EQ(dosAlertText("X", 99), "<X>;;(Dos Error Code: 99);");
}

}  // namespace
}  // namespace orb
