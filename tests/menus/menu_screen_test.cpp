// Where a window's menu shows on the screen: the bar between the frame's
// edges, labels cut at the right edge, pull-downs kept on the screen.
#include "menu_fixture.hpp"
#include "orbel/app/application.hpp"

namespace orb::menus::testing {
namespace {

struct PlacementCase {
  const char* name;
  int top, left, bottom, right;  // the window
  MenuBox file;                  // where File's pull-down (6 rows, 10 columns) shows
};

class PullDownPlacement : public MenuWindowTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PullDownPlacement, ABarPullDownStaysOnTheScreen) {
  const PlacementCase& c = GetParam();
  run({c.top, c.left, c.bottom, c.right});
  press("Alt+F");
  EXPECT_EQ(boxOf(bar(1)), c.file);
  EXPECT_TRUE(showsBox(bar(1)));
  EXPECT_EQ(user.text(c.file.top + 1, c.file.left + 1, 8), " New    ");
}

INSTANTIATE_TEST_SUITE_P(Cases, PullDownPlacement,
                         ::testing::Values(PlacementCase{"BelowTheLabel", 2, 4, 16, 60, {4, 5, 9, 14}},
                                           PlacementCase{"UpwardsNearTheBottom", 18, 4, 24, 60, {13, 5, 18, 14}},
                                           PlacementCase{"LeftAtTheRightEdge", 2, 70, 16, 79, {4, 70, 9, 79}}),
                         caseName);

TEST_F(MenuWindowTest, TheBarLiesBetweenTheFrameEdgesInTheMenuColours) {
  run({2, 4, 16, 60, false});
  const int row = barRow();
  EXPECT_EQ(user.text(row, screenCol(1), 25), " File  Edit  Go  Options ");
  for (const int c : {1, 7, 13, 17}) EXPECT_EQ(user.attrAt(row, screenCol(c)), menuColour(1)) << c;
  for (const int c : {2, 8, 14, 18}) EXPECT_EQ(user.attrAt(row, screenCol(c)), menuColour(3)) << c;
  EXPECT_EQ(user.text(row, screenCol(26), 30), std::string(30, ' '));
  EXPECT_EQ(user.attrAt(row, screenCol(40)), menuColour(1));
  // The edges: the frame's sides, in the frame's colour on the bar's background.
  const int edge = (wnd->color(wnd_colour::kFrameFocused) & 0x0F) | (menuColour(1) & 0xF0);
  for (const int c : {0, 56}) {
    EXPECT_EQ(user.charAt(row, screenCol(c)), static_cast<uint8_t>(wnd->cBoxType[c == 0 ? 7 : 3])) << c;
    EXPECT_EQ(user.attrAt(row, screenCol(c)), edge) << c;
  }
}

// A window too narrow for its bar gives every label a row of its own, and
// a label longer than the bar is cut at the right frame edge, also while
// it is drawn selected.
TEST_F(MenuWindowTest, ATooNarrowBarWrapsAndCutsItsLabelsAtTheEdge) {
  run({2, 4, 20, 10, false});
  EXPECT_EQ(menu->Height(5), 4);
  const auto [optionsRow, optionsCol] = user.find(" Opti");
  ASSERT_GE(optionsRow, 0);
  EXPECT_EQ(optionsRow, barRow() + 3);
  EXPECT_EQ(optionsCol, screenCol(1));
  const auto rightSide = static_cast<uint8_t>(wnd->cBoxType[3]);
  EXPECT_EQ(user.charAt(optionsRow, screenCol(6)), rightSide);
  press("F10");
  press("Left");
  press("Left");
  EXPECT_EQ(menu->nSelect, 4);
  EXPECT_EQ(user.attrAt(optionsRow, screenCol(1)), menuColour(2));
  EXPECT_EQ(user.charAt(optionsRow, screenCol(6)), rightSide);
  EXPECT_NE(user.attrAt(optionsRow, screenCol(6)), menuColour(2));
}

}  // namespace
}  // namespace orb::menus::testing
