#include "orbel/platform/screen/screen.hpp"

#include <gtest/gtest.h>

#include "orbel/platform/machine/keycodes.hpp"
#include "orbel/platform/rt/codepage.hpp"
#include "platform/display/display.hpp"
#include "platform/screen/keyboard.hpp"
#include "support/virtual_user.hpp"

namespace orb::screen {
namespace {

struct ScreenTest : ::testing::Test {
  testing::VirtualUser user;
  void SetUp() override {
    setColour("W/N");
    setMode(25, 80);
  }
  void TearDown() override { setColour(""); }
  std::string text(int r, int c, int n) const { return user.text(r, c, n); }
};

TEST_F(ScreenTest, WriteIsClippedAtTheRowEndAndMovesTheCursor) {
  dispOutAt(3, 78, "ABCDE", 0x1F);
  EXPECT_EQ(user.charAt(3, 78), 'A');
  EXPECT_EQ(user.charAt(3, 79), 'B');
  EXPECT_EQ(user.charAt(4, 0), ' ');
  EXPECT_EQ(user.attrAt(3, 79), 0x1F);
  EXPECT_EQ(col(), 80);
  dispOutAt(25, 0, "nowhere");
  EXPECT_EQ(user.screen().find("nowhere"), std::string::npos);
}

TEST_F(ScreenTest, StandardColourComesFromTheFirstPair) {
  setColour("W+/B,N/W");
  EXPECT_EQ(standardAttr(), 0x1F);
  EXPECT_EQ(enhancedAttr(), 0x70);
  dispOutAt(0, 0, "x");
  EXPECT_EQ(user.attrAt(0, 0), 0x1F);
  EXPECT_EQ(setColour("GR+/N"), "W+/B,N/W");
  EXPECT_EQ(standardAttr(), 0x0E);
}

TEST_F(ScreenTest, ColourPairs) {
  struct Case {
    const char* pair;
    uint8_t attr;
  };
  for (const Case c : {Case{"W+/B", 0x1F},
                       {"N/W", 0x70},
                       {"GR+/N", 0x0E},
                       {"w/r*", 0xC7},
                       {"BG/N", 0x03},
                       {"N/W*", 0xF0},
                       {"", 0x00},
                       {"31", 31},
                       {"I", 0x70},
                       {"U/N", 0x01}}) {
    EXPECT_EQ(colourToAttr(c.pair), c.attr) << c.pair;
  }
}

TEST_F(ScreenTest, BoxesWithAndWithoutFill) {
  dispBox(1, 1, 3, 5, kSingleBox, 0x07);
  EXPECT_EQ(text(1, 1, 5), "┌───┐");
  EXPECT_EQ(text(2, 1, 5), "│   │");
  EXPECT_EQ(text(3, 1, 5), "└───┘");
  EXPECT_EQ(row(), 2);
  EXPECT_EQ(col(), 2);

  dispOutAt(6, 2, "keep");
  dispBox(5, 1, 7, 6, "*");  // one character: all eight sides, no fill
  EXPECT_EQ(text(5, 1, 6), "******");
  EXPECT_EQ(text(6, 1, 6), "*keep*");

  dispBox(9, 0, 11, 3, std::string(kDoubleBox) + ".");  // a ninth character fills
  EXPECT_EQ(text(10, 0, 4), "║..║");

  dispBox(13, 5, 14, 4, kSingleBox);  // right < left draws nothing
  EXPECT_EQ(text(13, 4, 2), "  ");
}

TEST_F(ScreenTest, ScrollUpDownLeftRightAndBlank) {
  for (int r = 0; r < 3; ++r) dispOutAt(r, 0, std::string(1, static_cast<char>('a' + r)) + "bcd");
  scroll(0, 0, 2, 3, 1);
  EXPECT_EQ(text(0, 0, 4), "bbcd");
  EXPECT_EQ(text(2, 0, 4), "    ");
  scroll(0, 0, 2, 3, -1);
  EXPECT_EQ(text(0, 0, 4), "    ");
  EXPECT_EQ(text(1, 0, 4), "bbcd");
  scroll(1, 0, 1, 3, 0, 2);
  EXPECT_EQ(text(1, 0, 4), "cd  ");
  scroll(1, 0, 1, 3, 0, -1);
  EXPECT_EQ(text(1, 0, 4), " cd ");
  scroll(1, 0, 1, 3, 99, 0);  // counts clamp to the rectangle
  EXPECT_EQ(text(1, 0, 4), "    ");
  dispOutAt(1, 0, "zz");
  scroll(1, 0, 1, 3);
  EXPECT_EQ(text(1, 0, 4), "    ");
}

TEST_F(ScreenTest, TeletypeControlCharactersAndScrolling) {
  setPos(0, 0);
  qqOut("ab\bX\rY\n");
  EXPECT_EQ(text(0, 0, 3), "YX ");
  EXPECT_EQ(row(), 1);
  EXPECT_EQ(col(), 1);
  dispOutAt(1, 0, "mid");
  setPos(24, 78);
  qqOut("xyz");  // wraps past the last cell: the screen scrolls up one row
  EXPECT_EQ(text(23, 78, 2), "xy");
  EXPECT_EQ(text(24, 0, 1), "z");
  EXPECT_EQ(text(0, 0, 3), "mid");  // row 1 moved up over row 0
  const int before = user.machine().bells();
  qqOut("\a");
  EXPECT_EQ(user.machine().bells(), before + 1);
}

TEST_F(ScreenTest, SaveAndRestoreRegion) {
  dispOutAt(2, 2, "hello", 0x4E);
  const std::string saved = saveScreen(2, 2, 2, 6);
  ASSERT_EQ(saved.size(), 10u);
  EXPECT_EQ(saved[0], 'h');
  EXPECT_EQ(static_cast<uint8_t>(saved[1]), 0x4E);
  cls();
  restScreen(10, 10, 10, 14, saved);
  EXPECT_EQ(text(10, 10, 5), "hello");
  EXPECT_EQ(user.attrAt(10, 14), 0x4E);
}

TEST_F(ScreenTest, ModesAndTheirLimits) {
  struct Case {
    int rows, cols;
    bool ok;
    int maxRow;
  };
  for (const Case c :
       {Case{50, 80, true, 49}, {43, 80, true, 42}, {30, 80, false, 42}, {25, 40, false, 42}, {25, 80, true, 24}}) {
    EXPECT_EQ(setMode(c.rows, c.cols), c.ok) << c.rows;
    EXPECT_EQ(maxRow(), c.maxRow) << c.rows;
    EXPECT_EQ(maxCol(), 79);
  }
}

TEST_F(ScreenTest, CursorShapesFollowTheCharacterHeight) {
  setCursor(1);
  EXPECT_EQ(user.machine().frame().cursorStart, 14);
  EXPECT_EQ(setCursor(2), 1);
  EXPECT_EQ(user.machine().frame().cursorStart, 8);
  setCursor(0);
  EXPECT_FALSE(user.machine().frame().cursorVisible);
  setMode(50, 80);
  setCursor(1);
  EXPECT_EQ(user.machine().frame().cursorStart, 6);
  EXPECT_TRUE(user.machine().frame().cursorVisible);
}

TEST_F(ScreenTest, BlinkSwitchReturnsThePreviousSetting) {
  EXPECT_TRUE(setBlink(false));
  EXPECT_FALSE(user.machine().frame().blink);
  EXPECT_FALSE(setBlink());
  for (const int rows : {50, 25}) {  // a mode change keeps it
    ASSERT_TRUE(setMode(rows, 80));
    EXPECT_FALSE(user.machine().frame().blink) << rows;
  }
  EXPECT_FALSE(setBlink(true));
  ASSERT_TRUE(setMode(43, 80));
  EXPECT_TRUE(user.machine().frame().blink);
}

TEST_F(ScreenTest, KeyboardBufferAndHotKeys) {
  user.key("Alt+F4");
  user.typeText("ñ");
  EXPECT_EQ(nextKey(), -33);
  EXPECT_EQ(inkey(), -33);
  EXPECT_EQ(inkey(), 0xA4);
  EXPECT_EQ(lastKey(), 0xA4);
  EXPECT_EQ(inkey(), 0);
  keyboard("ab");
  EXPECT_EQ(inkey(), 'a');

  const rt::Value block{rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(true); })};
  EXPECT_TRUE(setKey(keys::fn(2), block).isNil());
  EXPECT_TRUE(setKey(keys::fn(2)).isBlock());
  setKey(keys::fn(2), rt::Value());
  EXPECT_TRUE(setKey(keys::fn(2)).isNil());
}

// With no display no key can come: a wait without end gives up at once,
// a bounded one sleeps it out; both answer no key, and a key already
// typed is still taken.
TEST(KeyboardWithoutDisplay, WaitsEndWithNoKeyOrTheKeyTyped) {
  display::setDisplay(nullptr);
  for (const double wait : {0.0, 0.01}) {
    EXPECT_EQ(inkey(wait), 0) << wait;
    keyboard("k");
    EXPECT_EQ(inkey(wait), 'k') << wait;
  }
}

}  // namespace
}  // namespace orb::screen
