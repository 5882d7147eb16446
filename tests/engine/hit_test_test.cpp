#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "support/error_recorder.hpp"

namespace orb::engine::testing {
namespace {

// Window 1 (top) overlaps window 2; window 3, hidden, lies over both; the
// top window has two menu-bar areas, one open reaching beyond its area.
class HitTest : public EngineTest {
 protected:
  HitTest() {
    open({.handle = 2, .area = {5, 5, 15, 40}});
    open({.handle = 1, .area = {10, 30, 20, 60}});
    EXPECT_TRUE(VWADD(3, false, false, 0x1F, false, 5, 5, 0, 0, 24, 79));  // stays hidden
    VWSELECT(1);
    EXPECT_TRUE(VWADDMNU(1, 100, 21, 50, 23, 70));
    EXPECT_TRUE(VWADDMNU(1, 200, 2, 62, 4, 70, false));
    EXPECT_TRUE(VWADDMNU(1, 300, 0, 0, 1, 10));  // stays closed
    EXPECT_TRUE(VWOPENMNU(100));
    EXPECT_TRUE(VWOPENMNU(200));
  }
};

TEST_F(HitTest, OverWhoAndOnMenus) {
  struct Case {
    int row, col;
    int who;
    bool onMenus;
  };
  const Case cases[] = {
      {0, 79, 0, false},   // only the desktop (the hidden window spans the screen)
      {6, 6, 2, false},    // window 2 alone
      {12, 35, 1, false},  // both: the upper one
      {12, 62, 0, false},  // right of window 1
      {22, 65, 1, true},   // open area below window 1
      {22, 71, 0, false},  // just beside it
      {3, 65, 1, false},   // open area that does not count for hit tests
      {0, 5, 0, false},    // closed area
      {30, 10, 0, false},  // off the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    EXPECT_EQ(VWOVERWHO(c.row, c.col), c.who);
    EXPECT_EQ(VWONMENUS(c.row, c.col), c.onMenus);
  }
}

TEST_F(HitTest, AreasOfAWindowBelowTheTopDoNotCount) {
  VWSELECT(2);
  EXPECT_EQ(VWOVERWHO(22, 65), 0);
  EXPECT_FALSE(VWONMENUS(22, 65));
}

TEST_F(HitTest, CellVisibility) {
  struct Case {
    int current;
    int row, col;
    bool visible;
  };
  const Case cases[] = {
      {2, 6, 6, true},   {2, 12, 35, false},  // under window 1
      {1, 12, 35, true}, {1, 22, 55, false},  // under the open area
      {1, 3, 65, false},                      // also one without hit test
      {0, 0, 0, true},   {0, 6, 6, false},    // the desktop under window 2
      {2, 0, 0, true},                        // the hidden window covers nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.current << ": " << c.row << "," << c.col);
    VWSETOUT(c.current);
    EXPECT_EQ(VWCELLVIS(c.row, c.col), c.visible);
  }
}

TEST_F(HitTest, ConversionsBetweenWindowAndScreen) {
  struct Case {
    int handle;
    bool frame;
    int originRow, originCol;
    int wr, wc, sr, sc;
  };
  const Case cases[] = {
      {1, false, 0, 0, 0, 0, 11, 31},
      {1, false, 2, 5, 2, 5, 11, 31},
      {1, true, 2, 5, 0, 0, 10, 30},
      {0, false, 0, 0, 7, 9, 7, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    VWSETOUT(c.handle, c.frame);
    VWSCROLLIM(c.originRow, c.originCol);
    int row = c.wr, col = c.wc;
    ASSERT_TRUE(VWWND2SCR(row, col));
    EXPECT_EQ(row, c.sr);
    EXPECT_EQ(col, c.sc);
    ASSERT_TRUE(VWSCR2WND(row, col));
    EXPECT_EQ(row, c.wr);
    EXPECT_EQ(col, c.wc);
    const rt::Array pos = rt::makeArray({c.sr, c.sc});
    ASSERT_TRUE(VWSCR2WND(pos));
    EXPECT_EQ(rt::aget(pos, 1).asNumber(), c.wr);
    EXPECT_EQ(rt::aget(pos, 2).asNumber(), c.wc);
  }
}

TEST_F(HitTest, ConversionNeedsAShownWindowAndARowAndColumn) {
  VWSETOUT(3);
  int row = 1, col = 1;
  EXPECT_FALSE(VWWND2SCR(row, col));
  EXPECT_EQ(row, 1);
  rt::testing::ErrorRecorder errors(false);
  VWSETOUT(1);
  for (const rt::Array& bad : {rt::makeArray({1}), rt::makeArray({"1", 2}), rt::Array()}) EXPECT_FALSE(VWSCR2WND(bad));
  EXPECT_EQ(errors.errors.size(), 3u);
}

}  // namespace
}  // namespace orb::engine::testing
