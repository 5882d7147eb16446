// Building a window's menu with MENUTASK and initiating it when the window opens.
#include "engine/menu_areas.hpp"
#include "menu_fixture.hpp"

namespace orb::menus::testing {
namespace {

TEST_F(MenuWindowTest, BuildsTheTreeAndInstallsItWithTheCloseBoxLast) {
  build();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->oMenuMgr, menu);
  ASSERT_EQ(menu->barCount(), 5);
  // The last bar item is the very node held by the window's close menu, not a copy of it.
  EXPECT_EQ(bar(5), wnd->mnuClose()->barItem(1));
  const std::vector<std::string> labels = {" File ", " Edit ", " Go ", " Options "};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(bar(i)->itmPrompt->cPrompt, labels[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(bar(i)->itmPrompt->nTop, 1);
    // Items on the bar have no parent node, while entries further down point to the item they hang
    // from.
    EXPECT_EQ(bar(i)->parent(), nullptr);
  }
  // " File " is six columns wide and starts at column 1, so Edit starts at 7.
  EXPECT_EQ(bar(2)->itmPrompt->nLeft, 7);
  EXPECT_FALSE(bar(3)->HasSubmenu());
  // Texts are padded to the widest entry: " Recent" plus the submenu mark is 8 columns, so " New "
  // gains three blanks. A separator keeps its empty text.
  EXPECT_EQ(entryTexts(*bar(1)), (std::vector<std::string>{" New    ", " Recent\x10", "", " Exit   "}));
  const auto sums = bar(1)->child(2)->child(2);
  EXPECT_EQ(sums->parent(), bar(1)->child(2));
  EXPECT_EQ(sums->child(1)->nShortCut, kOldSumsKey);
  EXPECT_TRUE(bar(1)->child(3)->lSep);
}

// Counts the node itself and everything below it; a leaf counts as 1. File gives 8.
int nodesIn(const TItemMenu& node) {
  int n = 1;
  for (const auto& c : node.aitmmnuChild) n += nodesIn(*c);
  return n;
}

TEST_F(MenuWindowTest, OpeningGivesEveryNodeAHandleDepthFirstAndEveryPullDownAnArea) {
  build();
  wnd->Open();
  const auto file = bar(1);
  const auto recent = file->child(2);
  const auto sums = recent->child(2);
  // File, New, Recent, Letters, Sums, Old sums, the separator, Exit, then Edit.
  EXPECT_EQ(file->nHandle, 1);
  EXPECT_EQ(recent->nHandle, 3);
  EXPECT_EQ(sums->nHandle, 5);
  EXPECT_EQ(sums->child(1)->nHandle, 6);
  EXPECT_EQ(bar(2)->nHandle, 9);
  int nodes = 0;
  for (const auto& item : menu->aitmmnuWnd) nodes += nodesIn(*item);
  // Handles start at 1, so after opening the window holds the next free number.
  EXPECT_EQ(wnd->nMenuHandle, nodes + 1);
  for (const auto& node : {file, recent, sums, bar(2), bar(5)}) {
    EXPECT_TRUE(VWMNUOUTON(node->nHandle, wnd->nHandle())) << node->nHandle;
    // Each area that was switched on is switched off again before the next node is tried.
    VWMNUOUTOF(wnd->nHandle());
  }
  EXPECT_FALSE(VWMNUOUTON(bar(3)->nHandle, wnd->nHandle()));  // a leaf has no area
  // Closing deletes the areas; opening again counts on.
  const int fileArea = file->nHandle;
  // The same window is opened again below, so lKill is cleared before Close. The old handle was
  // saved above because reopening gives File a new one.
  wnd->lKill = false;
  wnd->Close();
  EXPECT_FALSE(VWMNUOUTON(fileArea, wnd->nHandle()));
  wnd->Open();
  EXPECT_EQ(file->nHandle, nodes + 1);
  // The second opening numbers all nodes afresh from nodes + 1, so the next free handle is twice
  // the node count plus 1.
  EXPECT_EQ(wnd->nMenuHandle, 2 * nodes + 1);
}

struct MisuseCase {
  const char* name;
  std::vector<int> actions;  // the last one is refused
  int endsNeeded;            // to leave no menu half built
};

class MenuTaskMisuse : public MenuTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(MenuTaskMisuse, CallsOutOfOrderAreRefused) {
  const MisuseCase& c = GetParam();
  rt::Value last;
  for (const int a : c.actions) last = MENUTASK(a, {}, {}, " &Item ");
  EXPECT_TRUE(last.isNil());
  // A single error shows that the calls before the last one were accepted.
  EXPECT_EQ(errors.size(), 1u);
  errors.clear();
  // The menu under construction is kept between MENUTASK calls, so it has to be ended here. For
  // {1, 1} the refused second call started nothing, and one end is enough.
  for (int i = 0; i < c.endsNeeded; ++i) MENUTASK(3);
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuTaskMisuse,
                         ::testing::Values(MisuseCase{"AddWithoutAMenu", {2}, 0}, MisuseCase{"EndWithoutAMenu", {3}, 0},
                                           MisuseCase{"SubmenuBeforeAnyItem", {1, 1}, 1},
                                           MisuseCase{"NoSuchAction", {1, 2, 7}, 1}),
                         caseName);

TEST_F(MenuWindowTest, ASeparatorEndingAPullDownIsDroppedWithAnError) {
  build();
  MENUTASK(1, {}, wnd);
  MENUTASK(2, {}, {}, " &Tools ");
  MENUTASK(1);
  MENUTASK(2, {}, {}, " &Sort ");
  MENUTASK(2, {}, {}, "");
  MENUTASK(3);
  MENUTASK(3);
  // The second build replaces the window's menu, so item 1 is now Tools. Without the separator it
  // has one entry, and its box has 3 rows with the frame.
  const auto tools = wnd->oMenuMgr->barItem(1);
  EXPECT_EQ(tools->childCount(), 1);
  EXPECT_EQ(tools->aBoxSubMenu->rows(), 3);
  EXPECT_EQ(errors.size(), 1u);
  errors.clear();
}

}  // namespace
}  // namespace orb::menus::testing
