#include "orbel/platform/rt/picture.hpp"

#include <gtest/gtest.h>

#include <string>

#include "orbel/platform/rt/date.hpp"
#include "support/error_recorder.hpp"

namespace orb::rt {
namespace {

using testing::ErrorRecorder;

struct Case {
  Value v;
  const char* picture;
  const char* expected;
};

void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(debugString(c.v) + " \"" + c.picture + "\"");
    EXPECT_EQ(transform(c.v, c.picture), c.expected);
  }
}

TEST(Transform, NumbersInTemplates) {
  check({
      {1234.5, "9,999.99", "1,234.50"},
      {12, "9,999", "   12"},
      {-12, "9,999", "  -12"},
      {-123, "9,999", " -123"},
      {0.5, "999.99", "  0.50"},
      {3.14159, "99.9", " 3.1"},
      {0.25, ".99", ".25"},
      {2.675, "9.99", "2.68"},
      {1234567, "9,999,999", "1,234,567"},
      {7, "$999", "$  7"},
      {7, "$$$9", "$$$7"},
      {-7, "$$99", "$$-7"},
      {7, "**,**9", "*****7"},
      {1234, "**,**9", "*1,234"},
      {1234, "999-9", "123-4"},
      {-0.001, "9.99", "0.00"},
      {5, "@L 999", "  5"},
  });
}

TEST(Transform, NumbersTooWideShowAsterisks) {
  check({
      {12345, "9,999", "*,***"},
      {-1234, "9,999", "*,***"},
      {100, "99.9", "**.*"},
      {1e300, "999", "***"},
      {-5, "9", "*"},
      {-123, "@( 999", "***"},
  });
}

TEST(Transform, NumberFunctions) {
  check({
      {-123, "@( 9999", "(123)"},
      {123, "@( 9999", " 123"},
      {-5, "@( 9999", "(  5)"},
      {-12.5, "@X 999.99", " 12.50 DB"},
      {12.5, "@X 999.99", " 12.50"},
      {12.5, "@C 999.99", " 12.50 CR"},
      {-12.5, "@C 999.99", "-12.50"},
      {0, "@C 999", "  0"},
      {0, "@Z 999.99", "      "},
      {0.001, "@Z 9.99", "    "},
      {5, "@Z 999", "  5"},
      {42, "@B 99999", "42   "},
      {-42, "@B 99999", "-42  "},
      {1234.5, "@E 9,999.99", "1.234,50"},
      {-5, "@(B 9999", "(  5)"},
      {42, "@B", "42        "},
      {0, "@Z", "          "},
      {-3, "@(", "(        3)"},
  });
}

TEST(Transform, Strings) {
  check({
      {"abc", "@!", "ABC"},
      {"abcd", "!XX", "Abc"},
      {"ab", "XXXX", "ab  "},
      {"abc", "@! XX", "AB"},
      {"abc", "", "abc"},
      {"12345", "99-99", "12-45"},
      {"12345", "@R 99-99", "12-34"},
      {"5551234", "@R (999) 9999", "(555) 1234"},
      {"abcdefgh", "@S3", "abc"},
      {"ab", "@S5", "ab"},
      {"abcdef", "@S4R! XX-XX", "AB-C"},
  });
}

TEST(Transform, DatesAndLogicals) {
  const std::string previous = setDateFormat("mm/dd/yy");
  const Value christmas(makeDate(2026, 12, 25));
  check({
      {christmas, "", "12/25/26"},
      {christmas, "@D", "12/25/26"},
      {christmas, "@E", "25/12/26"},
      {Value(Date{}), "@E", "  /  /  "},
      {true, "", "T"},
      {false, "Y", "N"},
      {true, "Y", "Y"},
      {false, "L", "F"},
      {Value(), "@!", ""},
  });
  setDateFormat("yyyy.mm.dd");
  check({{christmas, "", "2026.12.25"}, {christmas, "@E", "25/12/2026"}});
  setDateFormat(previous);
}

TEST(Transform, UnknownFunctionOrValueIsAnArgumentError) {
  for (const Value& v : {Value(5), Value(makeArray({1}))}) {
    ErrorRecorder errors(Value("?"));
    EXPECT_EQ(transform(v, v.isNumber() ? "@Q 999" : "99"), "?");
    EXPECT_EQ(errors.last().genCode, gen::kArg);
    EXPECT_EQ(errors.last().operation, "TRANSFORM");
  }
}

TEST(Picture, ParsesFunctionsTemplateAndWindow) {
  const Picture p = parsePicture("@!KS23R 99-XX");
  EXPECT_TRUE(p.upper);
  EXPECT_TRUE(p.clearOnType);
  EXPECT_TRUE(p.insertLiterals);
  EXPECT_EQ(p.scrollWidth, 23);
  EXPECT_EQ(p.mask, "99-XX");
  EXPECT_TRUE(p.unknown.empty());
  EXPECT_EQ(parsePicture("999.99").mask, "999.99");
  EXPECT_EQ(parsePicture("@Qu").unknown, "Q");
  EXPECT_TRUE(parsePicture("@u").calculator);
}

}  // namespace
}  // namespace orb::rt
