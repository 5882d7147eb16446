#include "orbel/engine/colour_attr.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/error_recorder.hpp"

namespace orb {
namespace {

struct SpecCase {
  const char* spec;
  int attr;
};

TEST(Clr2Attr, ConvertsColourStrings) {
  const SpecCase cases[] = {
      {"W+/B", 0x1F},
      {"N/W", 0x70},
      {"GR+/N", 0x0E},
      {"w/r*", 0xC7},   // lower case
      {"R/G/B", 0x34},  // a second slash stays on the background
      {"U/W", 0x70},    // unknown letters add nothing
      {"", 0x00},
      {"W/B+", 0x1F},  // "+" behind the slash still means intensity
      {"*W/N", 0x87},  // "*" in front of the slash still means blink
      {"BG/RB", 0x53},
      {"gb/gr", 0x63},
      {" 1 W / B ", 0x17},    // digits and blanks are ignored
      {"\xC2W/\xE2N", 0x07},  // so are bytes above 7Fh
      {"/W", 0x70},
      {"W/", 0x07},
  };
  for (const auto& c : cases) EXPECT_EQ(clr2attr(c.spec), c.attr) << '"' << c.spec << '"';
}

TEST(Vclr2Attr, FillsTheSecondArrayElementByElement) {
  const rt::Array specs = rt::makeArray({"W+/B", "N/W", ""});
  const rt::Array out = rt::makeArray({0, 0, 0, "kept"});
  VCLR2ATTR(specs, out);
  ASSERT_EQ(out->size(), 4u);
  EXPECT_EQ((*out)[0].asNumber(), 0x1F);
  EXPECT_EQ((*out)[1].asNumber(), 0x70);
  EXPECT_EQ((*out)[2].asNumber(), 0x00);
  EXPECT_EQ((*out)[3].asString(), "kept");
}

TEST(Vclr2Attr, RejectsUnusableArraysWithoutStoringAnything) {
  struct Case {
    const char* what;
    rt::Array specs;
    rt::Array out;
  };
  const Case cases[] = {
      {"output too short", rt::makeArray({"W/N", "N/W"}), rt::makeArray({-1})},
      {"not a string", rt::makeArray({"W/N", 7}), rt::makeArray({-1, -1})},
      {"no colour strings", nullptr, rt::makeArray({-1})},
      {"no output", rt::makeArray({"W/N"}), nullptr},
  };
  for (const auto& c : cases) {
    rt::testing::ErrorRecorder errors;
    VCLR2ATTR(c.specs, c.out);
    ASSERT_EQ(errors.errors.size(), 1u) << c.what;
    EXPECT_EQ(errors.last().subCode, rt::base::kArgument) << c.what;
    EXPECT_EQ(errors.last().operation, "VCLR2ATTR") << c.what;
    if (!c.out) continue;
    for (const auto& v : *c.out) EXPECT_EQ(v.asNumber(), -1) << c.what;
  }
}

TEST(Vattr2Clr, NamesEachPartInFixedLetterOrder) {
  const SpecCase cases[] = {
      {"W+/B", 0x1F}, {"N/N", 0x00}, {"GR+/N*", 0x8E}, {"GR+/GR*", 0xEE}, {"RB/BG", 0x35}, {"N/W", 0x70},
  };
  for (const auto& c : cases) EXPECT_EQ(VATTR2CLR(c.attr), c.spec) << std::hex << c.attr;
}

TEST(Vattr2Clr, RoundTripsEveryAttribute) {
  for (int attr = 0; attr <= 0xFF; ++attr) {
    const std::string spec = VATTR2CLR(attr);
    EXPECT_LE(spec.size(), 7u) << spec;
    EXPECT_EQ(clr2attr(spec), attr) << spec;
  }
}

TEST(Vattr2Clr, NormalisesLetterOrder) {
  EXPECT_EQ(VATTR2CLR(clr2attr("GB+/BR*")), "BG+/RB*");
  EXPECT_EQ(VATTR2CLR(clr2attr("rg/gb")), "GR/BG");
}

TEST(Vattr2Clr, RejectsNumbersThatAreNoAttribute) {
  for (const int attr : {-1, 0x100}) {
    rt::testing::ErrorRecorder errors{rt::Value("?")};
    EXPECT_EQ(VATTR2CLR(attr), "?") << attr;
    ASSERT_EQ(errors.errors.size(), 1u) << attr;
    EXPECT_EQ(errors.last().subCode, rt::base::kArgument);
  }
}

}  // namespace
}  // namespace orb
