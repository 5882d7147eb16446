#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "support/error_recorder.hpp"

namespace orb::engine::testing {
namespace {

// Window 1 (top) over window 2, and a pull-down of window 1 (id 10) that
// hangs below it, over window 2 and the desktop, drawn while closed.
class MenuAreaTest : public EngineTest {
 protected:
  static constexpr Rect kPull{12, 30, 20, 50};

  MenuAreaTest() {
    open({.handle = 2, .area = {3, 3, 18, 40}, .attr = 0x2F});
    open({.handle = 1, .area = {5, 20, 15, 60}, .attr = 0x4F});
    VWSETOUT(2);
    writeAt(12, 24, "under the pull-down");  // screen row 16 from column 28, clipped at 39
    VWSETOUT(1);
    writeAt(8, 5, "window one");
    EXPECT_TRUE(VWADDMNU(1, 10, kPull.top, kPull.left, kPull.bottom, kPull.right));
    draw(10, 'x');
  }

  // Fills an area's image with a box and a character through menu output.
  static void draw(int id, char fill) {
    EXPECT_TRUE(VWMNUOUTON(id));
    screen::dispBox(0, 0, kPull.rows() - 1, kPull.cols() - 1, std::string(screen::kSingleBox) + fill, 0x70);
    EXPECT_TRUE(VWMNUOUTOF());
  }
};

TEST_F(MenuAreaTest, OpenedWrittenAndClosedWithTheWindowsBeneathRestoredExactly) {
  const auto before = video();
  EXPECT_EQ(changedCells(before), 0);  // drawing a closed area shows nothing
  ASSERT_TRUE(VWOPENMNU(10));
  EXPECT_EQ(user.charAt(12, 30), 0xDA);
  EXPECT_EQ(user.charAt(20, 50), 0xD9);
  EXPECT_EQ(screenText(16, 31, 3), "xxx");
  EXPECT_EQ(user.attrAt(16, 31), 0x70);
  ASSERT_TRUE(VWMNUOUTON(10));
  screen::setPos(1, 1);
  VWOUT("Live", 0x1E);
  EXPECT_EQ(screenText(13, 31, 4), "Live");  // at once
  EXPECT_EQ(screen::col(), 1);               // the output position does not advance
  ASSERT_TRUE(VWMNUOUTOF());
  ASSERT_TRUE(VWCLOSEMNU(10, 1));
  EXPECT_EQ(video(), before);
}

TEST_F(MenuAreaTest, AnOpenAreaHidesWritesOfTheWindowsBelow) {
  ASSERT_TRUE(VWOPENMNU(10));
  VWSETOUT(2);
  writeAt(13, 24, "hidden!!");  // screen row 17 from column 28; the area begins at 30
  VWSETOUT(1);
  writeAt(8, 0, "top window");  // screen row 14 from column 21
  EXPECT_EQ(screenText(17, 28, 2), "hi");
  EXPECT_EQ(user.charAt(17, 30), 0xB3);  // the area's left side
  EXPECT_EQ(screenText(14, 21, 9), "top windo");
  EXPECT_EQ(user.charAt(14, 30), 0xB3);
  ASSERT_TRUE(VWCLOSEMNU(10));
  EXPECT_EQ(screenText(17, 28, 8), "hidden!!");
  EXPECT_EQ(screenText(14, 21, 10), "top window");
}

TEST_F(MenuAreaTest, AreasOfAWindowBelowTheTopAreNeitherOpenedNorShown) {
  ASSERT_TRUE(VWADDMNU(2, 30, 0, 0, 2, 5));
  EXPECT_FALSE(VWOPENMNU(30));  // window 1 is the top window
  VWSETOUT(2);
  ASSERT_TRUE(VWMNUOUTON(30, 2));
  const auto before = video();
  screen::setPos(1, 1);
  VWOUT("menu", 0x1E);
  EXPECT_EQ(changedCells(before), 0);
  ASSERT_TRUE(VWMNUOUTOF(2));
  ASSERT_TRUE(VWSELECT(2));
  ASSERT_TRUE(VWOPENMNU(30));
  EXPECT_EQ(screenText(1, 1, 4), "menu");
}

TEST_F(MenuAreaTest, RedefiningKeepsTheListPlaceAndDiscardsTheDrawing) {
  ASSERT_TRUE(VWADDMNU(1, 20, kPull.top, kPull.left, kPull.bottom, kPull.right));
  draw(20, 'y');
  ASSERT_TRUE(VWADDMNU(1, 10, kPull.top, kPull.left, kPull.bottom, kPull.right));
  const WindowEntry& w = *findEntry(1);
  ASSERT_TRUE(w.menuList && w.menuList->next);
  EXPECT_EQ(w.menuList->id, 10);
  EXPECT_EQ(w.menuList->next->id, 20);
  ASSERT_TRUE(VWOPENMNU(20));
  ASSERT_TRUE(VWOPENMNU(10));
  EXPECT_EQ(w.openMenus, 2);
  VWREPAREA(kPull.top, kPull.left, kPull.bottom, kPull.right);
  EXPECT_EQ(user.charAt(16, 31), 0);  // the earlier area lies above, and its drawing is gone
  ASSERT_TRUE(VWADDMNU(1, 10, kPull.top, kPull.left, kPull.bottom, kPull.right));  // redefined: closed
  EXPECT_EQ(w.openMenus, 1);
  VWREPAREA(kPull.top, kPull.left, kPull.bottom, kPull.right);
  EXPECT_EQ(screenText(16, 31, 3), "yyy");
}

TEST_F(MenuAreaTest, MovingAnAreaKeepsItsSize) {
  ASSERT_TRUE(VWMNUAREA(10, 0, 0, 2, 2));  // a smaller rectangle: the image keeps 9 × 21
  ASSERT_TRUE(VWOPENMNU(10));
  EXPECT_EQ(user.charAt(0, 0), 0xDA);
  EXPECT_EQ(screenText(2, 1, 2), "xx");
  EXPECT_EQ(user.charAt(3, 0), ' ');  // outside the rectangle nothing shows
  EXPECT_EQ(findEntry(1)->menuList->rows, 9);
  EXPECT_EQ(findEntry(1)->menuList->cols, 21);
}

TEST_F(MenuAreaTest, MenuOutputIgnoresTeletypeAndScrollAndClipsWrites) {
  ASSERT_TRUE(VWOPENMNU(10));
  ASSERT_TRUE(VWMNUOUTON(10));
  const auto before = video();
  screen::qqOut("teletype");
  screen::scroll(0, 0, 8, 20, 1, 0);
  screen::setPos(-1, 0);
  VWOUT("above", 0x1E);
  screen::setPos(9, 0);
  VWOUT("below", 0x1E);
  EXPECT_EQ(changedCells(before), 0);
  screen::setPos(2, -2);
  VWOUT("abcd", 0x1E);
  screen::setPos(3, 19);
  VWOUT("edge", 0x1E);
  EXPECT_EQ(screenText(14, 30, 2), "cd");
  EXPECT_EQ(screenText(15, 49, 2), "ed");
  EXPECT_EQ(changedCells(before), 4);  // nothing beyond the area
  int row = 0, col = 0;
  screen::terminal().getPos(row, col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 19);
  const int bells = user.machine().bells();
  VWSETOUT(2);  // while menu output is on: the bell, then as asked
  EXPECT_EQ(user.machine().bells(), bells + 1);
  EXPECT_EQ(VWSETOUT(), 2);
  VWSELECT(1);
  ASSERT_TRUE(VWMNUOUTOF());
}

TEST_F(MenuAreaTest, DeletingTheAreasOrTheWindow) {
  ASSERT_TRUE(VWOPENMNU(10));
  const auto before = video();
  ASSERT_TRUE(VWDELMNUS(1));
  EXPECT_EQ(findEntry(1)->openMenus, 0);
  EXPECT_FALSE(VWONMENUS(16, 31));
  EXPECT_FALSE(VWOPENMNU(10));
  EXPECT_EQ(changedCells(before), 0);  // nothing is repainted
  ASSERT_TRUE(VWADDMNU(1, 10, kPull.top, kPull.left, kPull.bottom, kPull.right));
  draw(10, 'x');
  ASSERT_TRUE(VWOPENMNU(10));
  ASSERT_TRUE(VWDEL(1));  // its open area goes from the screen with it
  EXPECT_EQ(screenText(19, 45, 3), "   ");
  EXPECT_EQ(user.attrAt(19, 45), 0x07);
  EXPECT_EQ(screenText(16, 28, 12), "under the pu");
}

TEST_F(MenuAreaTest, UnknownWindowsAndAreas) {
  EXPECT_FALSE(VWADDMNU(9, 1, 0, 0, 1, 1));
  EXPECT_FALSE(VWDELMNUS(9));
  EXPECT_FALSE(VWMNUAREA(99, 0, 0, 1, 1));
  EXPECT_FALSE(VWMNUAREA(10, 0, 0, 1, 1, 2));
  EXPECT_FALSE(VWOPENMNU(99));
  EXPECT_FALSE(VWCLOSEMNU(10, 9));
  EXPECT_FALSE(VWCLOSEMNU(99));
  EXPECT_FALSE(VWMNUOUTON(99));
  EXPECT_FALSE(VWMNUOUTON(10, 2));
  EXPECT_FALSE(VWMNUOUTOF(9));
  rt::testing::ErrorRecorder errors(false);
  EXPECT_FALSE(VWADDMNU(1, 11, 5, 5, 4, 9));  // no rows
  EXPECT_EQ(errors.errors.size(), 1u);
  EXPECT_FALSE(findEntry(1)->menuList->next);
}

}  // namespace
}  // namespace orb::engine::testing
