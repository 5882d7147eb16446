#include "orbel/app/start_settings.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orb {
namespace {

struct Expected {
  std::optional<int> colour = {}, charMode = {}, mouse = {}, adapter = {};
  std::optional<bool> block = {};
  std::optional<std::string> font = {}, path = {};
};

void expectSettings(const StartSettings& s, const Expected& e, const std::string& orbinit) {
  SCOPED_TRACE("ORBINIT=" + orbinit);
  EXPECT_EQ(s.nColorMode, e.colour);
  EXPECT_EQ(s.nCharMode, e.charMode);
  EXPECT_EQ(s.nMouseMode, e.mouse);
  EXPECT_EQ(s.nAdapter, e.adapter);
  EXPECT_EQ(s.lBlockChar, e.block);
  EXPECT_EQ(s.cFontFile, e.font);
  EXPECT_EQ(s.cFontPath, e.path);
}

TEST(StartOverrides, EachTokenSetsItsSetting) {
  struct Case {
    const char* orbinit;
    Expected expected;
  };
  const Case cases[] = {
      {"", {}},
      {"C:1,M:0", {.colour = 1, .mouse = 0}},
      {"c:1 , m:0", {.colour = 1, .mouse = 0}},  // blanks and case do not matter
      {"A:3", {.adapter = 3}},
      {"A:12", {.adapter = 12}},
      {"A:-1", {.adapter = -1}},
      {"B:T", {.block = true}},
      {"B:F", {.block = false}},
      {"B:", {.block = false}},
      {"V:2", {.charMode = 2}},
      {"F:myfont", {.font = "MYFONT"}},
      {"P:c:\\fonts", {.path = "C:\\FONTS"}},
      {"M:2,M:1", {.mouse = 1}},  // the later token wins
      {"C:2,V:1,F:STD_8,P:FNT,A:5,B:F,M:2",
       {.colour = 2, .charMode = 1, .mouse = 2, .adapter = 5, .block = false, .font = "STD_8", .path = "FNT"}},
      // Other prefixes, empty tokens and values of the wrong kind are ignored.
      {"X:1,,Q,C:", {}},
      {"C:X,M:,V:-,A:B,A:,F:,P:", {}},
      {"C1,:C:1", {}},
      {"C:1,", {.colour = 1}},
  };
  for (const Case& c : cases) {
    StartSettings s;
    applyStartOverrides(c.orbinit, s);
    expectSettings(s, c.expected, c.orbinit);
  }
}

TEST(StartOverrides, OverrideWhatTheProgramPassed) {
  StartSettings s{.nColorMode = 2, .nMouseMode = 1, .cFontFile = "OWN.FNT", .lBlockChar = true};
  applyStartOverrides("C:1,B:F", s);
  EXPECT_EQ(s.nColorMode, 1);
  EXPECT_EQ(s.lBlockChar, false);
  EXPECT_EQ(s.nMouseMode, 1);
  EXPECT_EQ(s.cFontFile, "OWN.FNT");
}

}  // namespace
}  // namespace orb
