// Menu nodes on their own: how a pull-down grows as entries are added, how
// the selection moves, which letters pick an entry, and where BOXFIT
// places a box on the screen.
#include "engine/registry.hpp"
#include "menu_fixture.hpp"
#include "orbel/app/event.hpp"
#include "orbel/platform/machine/keycodes.hpp"

namespace orb::menus::testing {
namespace {

// The box is the unplaced one, starting at 0, 0, and the texts are the labels after padding.
struct GrowthCase {
  const char* name;
  std::vector<std::string> prompts;
  MenuBox box;
  std::vector<std::string> texts;
};

class PullDownGrowth : public MenuTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(PullDownGrowth, EntriesShareTheWidestWidthAndTheBoxFitsThem) {
  const GrowthCase& c = GetParam();
  const auto node = nodeWith(c.prompts);
  ASSERT_TRUE(node->HasSubmenu());
  ASSERT_TRUE(node->aBoxSubMenu);
  EXPECT_EQ(*node->aBoxSubMenu, c.box);
  EXPECT_EQ(entryTexts(*node), c.texts);
  for (size_t i = 0; i < node->aitmmnuChild.size(); ++i) {
    const TItem& label = *node->aitmmnuChild[i]->itmPrompt;
    EXPECT_EQ(label.nTop, static_cast<int>(i) + 1);
    EXPECT_EQ(label.nLeft, 1);
    // A separator's text stays empty, so its length says nothing about its right edge.
    if (!node->aitmmnuChild[i]->lSep) {
      EXPECT_EQ(label.nRight, static_cast<int>(label.cPrompt.size())) << "entry " << i + 1;
    }
  }
}

// The box adds a border on each side: one entry 6 columns wide gives bottom 1 + 1 = 2 and right 6
// + 1 = 7. A longer entry pads the earlier ones, a shorter one is padded itself. The markers & and
// ^ take no column, so " Save &as " counts 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, PullDownGrowth,
    ::testing::Values(
        GrowthCase{"OneEntry", {" &Open "}, {0, 0, 2, 7}, {" Open "}},
        GrowthCase{"LongerLaterWidensEarlier",
                   {"  &Text  ", "  P&revious  "},
                   {0, 0, 3, 13},
                   {"  Text      ", "  Previous  "}},
        GrowthCase{"ShorterLaterIsPadded",
                   {"  &Text  ", "  P&revious  ", " &Go "},
                   {0, 0, 4, 13},
                   {"  Text      ", "  Previous  ", " Go         "}},
        GrowthCase{"SeparatorAddsARowOnly", {" &Cut ", "", " &Paste "}, {0, 0, 4, 8}, {" Cut   ", "", " Paste "}},
        GrowthCase{"MarkersDoNotCount", {" ^Save ", " Save &as "}, {0, 0, 3, 10}, {" Save    ", " Save as "}}),
    caseName);

TEST_F(MenuTest, AnEntryThatGetsASubmenuShowsTheMarkInItsLastColumnAndDropsItsAction) {
  bool fired = false;
  const auto bar = TItemMenu::New(1, 1, " &File ");
  const auto entry = bar->AddChild(" &Recent ", "", rt::makeBlock([&](std::span<const rt::Value>) {
                                     fired = true;
                                     return rt::Value();
                                   }));
  EXPECT_FALSE(entry->HasSubmenu());
  // The first child turns the entry into a submenu. Its action is dropped without being run, as
  // the flag checked at the end shows.
  entry->AddChild(" &One ");
  EXPECT_TRUE(entry->HasSubmenu());
  EXPECT_TRUE(entry->action().isNil());
  // The mark takes the place of the trailing blank, so the label keeps its 8 columns.
  EXPECT_EQ(entry->itmPrompt->cPrompt, " Recent\x10");
  EXPECT_EQ(bar->itmPrompt->cPrompt, " File ");  // a bar label keeps its text
  EXPECT_FALSE(fired);
}

TEST_F(MenuTest, ASeparatorFirstOrTwiceInARowIsRefused) {
  const auto node = TItemMenu::New(1, 1, " &Edit ");
  // A refused separator returns null and leaves no trace: the node still has no submenu.
  EXPECT_EQ(node->AddChild(""), nullptr);
  EXPECT_FALSE(node->HasSubmenu());
  node->AddChild(" &Cut ");
  node->AddChild("");
  EXPECT_EQ(node->AddChild(""), nullptr);
  EXPECT_EQ(node->childCount(), 2);
  // Two entries were accepted, and the lower border adds one row.
  EXPECT_EQ(node->aBoxSubMenu->bottom, 3);
  EXPECT_EQ(errors.size(), 2u);
  errors.clear();
}

struct MoveCase {
  const char* name;
  int from;
  // A pointer to the method lets one test body cover all four moves. Each returns the new
  // selection and stores it in nSelect.
  int (TItemMenu::*move)();
  int to;
};

class SelectionMoves : public MenuTest, public ::testing::WithParamInterface<MoveCase> {};

// Entries: 1 Cut, 2 separator, 3 Copy, 4 Paste.
TEST_P(SelectionMoves, SkipSeparatorsAndWrap) {
  const MoveCase& c = GetParam();
  const auto node = nodeWith({" Cu&t ", "", " &Copy ", " &Paste "});
  // Set directly, so each move starts from a known entry whatever the node selected while it was
  // filled.
  node->nSelect = c.from;
  EXPECT_EQ(((*node).*c.move)(), c.to);
  EXPECT_EQ(node->nSelect, c.to);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionMoves,
                         ::testing::Values(MoveCase{"DownOverSeparator", 1, &TItemMenu::NextChild, 3},
                                           MoveCase{"Down", 3, &TItemMenu::NextChild, 4},
                                           MoveCase{"DownFromLastWraps", 4, &TItemMenu::NextChild, 1},
                                           MoveCase{"UpOverSeparator", 3, &TItemMenu::PreviousChild, 1},
                                           MoveCase{"UpFromFirstWraps", 1, &TItemMenu::PreviousChild, 4},
                                           MoveCase{"First", 4, &TItemMenu::FirstChild, 1},
                                           MoveCase{"Last", 1, &TItemMenu::LastChild, 4}),
                         caseName);

TEST_F(MenuTest, ThePlainHotKeyLetterOfAnEnabledEntrySelectsIt) {
  const auto node = nodeWith({" Cu&t ", "", " &Copy ", " &Paste ", " &Close "});
  // Enables everything but the separator by hand, so that Paste, switched off next, is the only
  // disabled entry with a letter.
  for (const auto& e : node->aitmmnuChild) e->lActive = !e->lSep;
  node->child(4)->lActive = false;  // Paste
  struct Case {
    int key;
    bool found;
    int selected;
  };
  const Case cases[] = {
      {'c', true, 3},                    // the first of two entries with C
      {'T', true, 1},                    // upper or lower case alike
      {'p', false, 1},                   // Paste is disabled
      {keys::altLetter('C'), false, 1},  // the Alt key is the bar's, not the entries'
      {'x', false, 1},
  };
  for (const Case& c : cases) {
    // Back to the first entry each time, so a key that finds nothing must leave 1 in place. For
    // 'T', which also ends on 1, the return value tells the difference.
    node->nSelect = 1;
    EXPECT_EQ(node->IsHotKeyChild(makeEvent(event_type::kKey, {}, KEYPRESSED, c.key)), c.found) << c.key;
    EXPECT_EQ(node->nSelect, c.selected) << c.key;
  }
}

struct FitCase {
  const char* name;
  // Given in screen coordinates, and in some cases partly off the screen on purpose.
  MenuBox parent;  // placed
  int entry;       // the entry whose box is placed
  int rows, cols;  // of that box
  MenuBox placed;
};

class BoxFit : public MenuTest, public ::testing::WithParamInterface<FitCase> {};

// A submenu opens on the row below its entry, starting one column in from
// the parent box's left edge, unless the screen's edges push it back.
TEST_P(BoxFit, PlacesASubmenuNextToItsEntry) {
  const FitCase& c = GetParam();
  // The expected places hold only for a screen of 25 rows and 80 columns.
  ASSERT_EQ(MAXSCRROW(), 24);
  ASSERT_EQ(MAXSCRCOL(), 79);
  const auto parent = nodeWith({" &One ", " &Two ", " T&hree ", " &Four "});
  // Adding entries computes an unplaced box, so the wanted one is put in afterwards. The entry's
  // own box below follows the same order.
  parent->aBoxSubMenu = c.parent;
  const auto entry = parent->child(c.entry);
  entry->AddChild(" &Sub ");
  // Only the size matters here; BOXFIT replaces the position and keeps the number of rows and
  // columns.
  entry->aBoxSubMenu = MenuBox{0, 0, c.rows - 1, c.cols - 1};
  BOXFIT(entry);
  EXPECT_EQ(*entry->aBoxSubMenu, c.placed);
}

// In the first case entry 2 is on row 3 + 2 = 5, so the box starts on row 6, column 11. In the
// second, entry 3 is on row 18 and 8 rows from 19 would end at 26, so the box ends on row 17
// instead. With the entry itself on row 26, neither way fits and the box rests on the last row.
// Pushed left, a right edge of 82 is moved back to 79.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxFit,
    ::testing::Values(FitCase{"Below", {3, 10, 8, 20}, 2, 4, 12, {6, 11, 9, 22}},
                      FitCase{"UpwardsAboveItsEntry", {15, 10, 20, 20}, 3, 8, 12, {10, 11, 17, 22}},
                      FitCase{"JustFitsBelow", {15, 10, 20, 20}, 1, 8, 12, {17, 11, 24, 22}},
                      FitCase{"AnchorBelowTheScreen", {22, 10, 27, 20}, 4, 3, 12, {22, 11, 24, 22}},
                      FitCase{"PushedLeft", {3, 70, 8, 79}, 1, 3, 12, {5, 68, 7, 79}},
                      FitCase{"AnchorLeftOfTheScreen", {3, -5, 8, 4}, 1, 3, 12, {5, 0, 7, 11}},
                      FitCase{"AnchorAboveTheScreen", {-3, 10, 2, 20}, 1, 3, 12, {0, 11, 2, 22}}),
    caseName);

}  // namespace
}  // namespace orb::menus::testing
