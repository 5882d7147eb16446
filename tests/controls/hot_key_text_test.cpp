/*
 * Checks how a prompt with hot key markers is turned into the text to draw, the hot character and
 * its zero-based offset, with an empty character and -1 when nothing is marked. Both & and ^ act
 * as markers.
 */
#include "controls/hot_key_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orb::controls {
namespace {

TEST(HotKeyTextTest, OnlyTheFirstMarkerCounts) {
  struct Case {
    const char* prompt;
    const char* text;
    const char* hotChr;
    int hotOffset;
  };
  const std::vector<Case> cases = {
      {"&Color or B&W", "Color or B&W", "C", 0},
      {"Lo&w", "Low", "w", 2},
      {"Lo^w", "Low", "w", 2},
      {"a^b&c", "ab&c", "b", 1},  // the caret becomes an ampersand, the first one marks
      {"a&b^c", "ab&c", "b", 1},
      {"plain", "plain", "", -1},
      {"end&", "end", "", -1},
      {"", "", "", -1},
  };
  for (const Case& c : cases) {
    const HotKeyText h = splitHotKey(c.prompt);
    EXPECT_EQ(h.text, c.text) << c.prompt;
    EXPECT_EQ(h.hotChr, c.hotChr) << c.prompt;
    EXPECT_EQ(h.hotOffset, c.hotOffset) << c.prompt;
  }
}

TEST(HotKeyTextTest, WithoutMarkersDropsTheFirstOfEach) {
  EXPECT_EQ(withoutMarkers("&Ok"), "Ok");
  // The first caret and the first ampersand go, which gives "abc"; the second of each stays in
  // "&d^e".
  EXPECT_EQ(withoutMarkers("a^b&c&d^e"), "abc&d^e");
  EXPECT_EQ(withoutMarkers("none"), "none");
}

}  // namespace
}  // namespace orb::controls
