// A virtual user drives a window's menu with the mouse through the real main loop.
#include "menu_fixture.hpp"

namespace orb::menus::testing {
namespace {

TEST_F(MenuWindowTest, APressOnALabelOpensItsPullDownAndAReleaseOnAnEntryFiresIt) {
  run();
  // Edit's label covers frame columns 7 to 12, so column 8 lies inside it.
  click(barRow(), screenCol(8));  // Edit
  EXPECT_TRUE(menu->lFocused);
  EXPECT_EQ(menu->nSelect, 2);
  ASSERT_TRUE(showsBox(bar(2)));  // the release on the label leaves it open
  const MenuBox b = boxOf(bar(2));
  click(b.top + 2, b.left + 3);  // Copy
  EXPECT_EQ(fired, std::vector<std::string>{"copy"});
  EXPECT_FALSE(showsBox(bar(2)));
  EXPECT_FALSE(menu->lFocused);
}

// Press, moves and release are sent separately because the button must stay down throughout. The
// loop runs until idle after each step, since boxOf has a position to give only once that
// pull-down has been placed.
TEST_F(MenuWindowTest, DraggingThroughTheBoxesOpensSubmenusAndTheReleaseFires) {
  run();
  const int col = screenCol(2);
  const auto recent = bar(1)->child(2);
  const auto sums = recent->child(2);
  user.press(barRow(), col);
  user.runUntilIdle();
  ASSERT_TRUE(showsBox(bar(1)));
  // The frame takes the box's top row, so entry 2 is at top + 2. With the default window File's
  // box starts at row 4 and Recent is at row 6.
  user.moveTo(boxOf(bar(1)).top + 2, col);  // Recent: its submenu opens as the pointer passes
  user.runUntilIdle();
  ASSERT_TRUE(showsBox(recent));
  user.moveTo(boxOf(recent).top + 2, boxOf(recent).left + 2);  // Sums
  user.runUntilIdle();
  ASSERT_TRUE(showsBox(sums));
  EXPECT_EQ(menu->nLevel, 3);
  const MenuBox deep = boxOf(sums);
  user.moveTo(deep.top + 1, deep.left + 3);
  user.runUntilIdle();
  // Passing over Old sums with the button down fires nothing; the action waits for the release.
  EXPECT_TRUE(fired.empty());
  user.release(deep.top + 1, deep.left + 3);
  user.runUntilIdle();
  EXPECT_EQ(fired, std::vector<std::string>{"old sums"});
  EXPECT_FALSE(menu->lFocused);
  EXPECT_FALSE(showsBox(bar(1)));
}

TEST_F(MenuWindowTest, PointingBackAtAnOuterBoxClosesTheBoxesInside) {
  run();
  press("Alt+F");
  press("Down");
  press("Enter");
  const auto recent = bar(1)->child(2);
  ASSERT_TRUE(showsBox(recent));
  const MenuBox file = boxOf(bar(1));
  // Recent's submenu starts at file.top + 3, so rows top + 1 and top + 2 of File's box stay
  // uncovered and these clicks reach File's own entries.
  click(file.top + 2, file.left + 2);  // Recent itself, whose submenu is open
  EXPECT_TRUE(showsBox(recent));
  EXPECT_EQ(menu->nLevel, 2);
  click(file.top + 1, file.left + 2);  // New
  EXPECT_EQ(fired, std::vector<std::string>{"new"});
  EXPECT_FALSE(showsBox(recent));
  EXPECT_FALSE(showsBox(bar(1)));
}

TEST_F(MenuWindowTest, ReleasingAwayFromTheMenuLeavesItWithoutFiring) {
  run();
  user.press(barRow(), screenCol(2));
  user.runUntilIdle();
  // With the default window this is row 12, column 44: below File's box, which ends at row 9, and
  // right of its last column, 14. The pull-down stays open until the button is released.
  user.moveTo(barRow() + 9, screenCol(40));
  user.runUntilIdle();
  EXPECT_TRUE(showsBox(bar(1)));
  user.release(barRow() + 9, screenCol(40));
  user.runUntilIdle();
  EXPECT_FALSE(menu->lFocused);
  EXPECT_FALSE(showsBox(bar(1)));
  EXPECT_TRUE(fired.empty());
}

TEST_F(MenuWindowTest, AReleaseOnALeafLabelFiresIt) {
  run();
  click(barRow(), screenCol(14));  // Go
  EXPECT_EQ(fired, std::vector<std::string>{"go"});
  EXPECT_FALSE(menu->lFocused);
}

}  // namespace
}  // namespace orb::menus::testing
