// Laying the bar labels into rows for a window's width.
#include "menu_fixture.hpp"

namespace orb::menus::testing {
namespace {

// Rows and columns count from 1, and both edges belong to the label. hotPos is the column of the
// hot key letter, or -1 for a label without one.
struct Place {
  int row, left, right, hotPos;
};

struct LayoutCase {
  const char* name;
  std::vector<std::string> prompts;  // the last one stands for the close box
  int width;
  int height;
  std::vector<Place> places;  // of every label after Resize
};

class BarLayout : public MenuTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BarLayout, HeightCountsTheRowsAndResizeWrapsTheLabels) {
  const LayoutCase& c = GetParam();
  const auto menu = TMenuMgr::New();
  for (const auto& p : c.prompts) menu->AddItem(p);
  // Asked before Resize, so the height has to be worked out from the width alone.
  EXPECT_EQ(menu->Height(c.width), c.height);
  menu->Resize(c.width);
  ASSERT_EQ(c.places.size(), c.prompts.size());
  for (size_t i = 0; i < c.places.size(); ++i) {
    const TItem& label = *menu->aitmmnuWnd[i]->itmPrompt;
    const Place& p = c.places[i];
    EXPECT_EQ(label.nTop, p.row) << "label " << i + 1;
    EXPECT_EQ(label.nBottom, p.row) << "label " << i + 1;
    EXPECT_EQ(label.nLeft, p.left) << "label " << i + 1;
    EXPECT_EQ(label.nRight, p.right) << "label " << i + 1;
    EXPECT_EQ(label.nHotPos.value_or(-1), p.hotPos) << "label " << i + 1;
  }
}

// Each menu label takes 6 columns, as the & isn't shown. At width 18 three labels fill the row
// exactly; at 12 the third starts row 2; at 8 only one fits. The close box never counts: alone it
// gives height 0, and otherwise it stays in row 1 right after the summed widths, at 4 * 6 + 1 = 25
// for four labels, even beyond the bar's width.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarLayout,
    ::testing::Values(LayoutCase{"CloseBoxAlone", {"[]"}, 10, 0, {{1, 1, 2, -1}}},
                      LayoutCase{"OneRow",
                                 {" &File ", " &Edit ", " &Help ", "[]"},
                                 30,
                                 1,
                                 {{1, 1, 6, 2}, {1, 7, 12, 8}, {1, 13, 18, 14}, {1, 19, 20, -1}}},
                      LayoutCase{"ExactlyFull",
                                 {" &File ", " &Edit ", " &Help ", "[]"},
                                 18,
                                 1,
                                 {{1, 1, 6, 2}, {1, 7, 12, 8}, {1, 13, 18, 14}, {1, 19, 20, -1}}},
                      LayoutCase{"WrapsOnceAndPacksTheNextRow",
                                 {" &File ", " &Edit ", " &View ", " &Help ", "[]"},
                                 12,
                                 2,
                                 {{1, 1, 6, 2}, {1, 7, 12, 8}, {2, 1, 6, 2}, {2, 7, 12, 8}, {1, 25, 26, -1}}},
                      LayoutCase{"EveryLabelOnARowOfItsOwn",
                                 {" &File ", " &Edit ", " &View ", "[]"},
                                 8,
                                 3,
                                 {{1, 1, 6, 2}, {2, 1, 6, 2}, {3, 1, 6, 2}, {1, 19, 20, -1}}}),
    caseName);

// Resize must lay out from the start each time. Width 8 puts the third label on row 3; width 40
// brings it back to column 1 + 2 * 6 = 13, and its hot key column has to follow.
TEST_F(MenuTest, AWrappedBarReturnsToOneRowWhenWideAgain) {
  const auto menu = TMenuMgr::New();
  for (const char* p : {" &File ", " &Edit ", " &View ", "[]"}) menu->AddItem(p);
  menu->Resize(8);
  menu->Resize(40);
  const TItem& view = *menu->aitmmnuWnd[2]->itmPrompt;
  EXPECT_EQ(view.nTop, 1);
  EXPECT_EQ(view.nLeft, 13);
  EXPECT_EQ(view.nHotPos, 14);
}

}  // namespace
}  // namespace orb::menus::testing
