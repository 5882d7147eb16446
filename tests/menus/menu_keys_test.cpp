// A virtual user drives a window's menu from the keyboard through the real
// main loop and reads the screen back.
#include "menu_fixture.hpp"

#include "orbel/platform/screen/screen.hpp"

namespace orb::menus::testing {
namespace {

TEST_F(MenuWindowTest, F10SelectsTheBarAndDownOpensThePullDown) {
  run();
  const int file = screenCol(1);
  EXPECT_EQ(user.text(barRow(), file, 6), " File ");
  EXPECT_EQ(user.attrAt(barRow(), file), menuColour(1));
  EXPECT_EQ(user.attrAt(barRow(), file + 1), menuColour(3));  // the hot character

  constexpr int kInsertCursor = 2;
  screen::setCursor(kInsertCursor);  // off while the menu has the keyboard, then back
  press("F10");
  EXPECT_TRUE(menu->lFocused);
  EXPECT_EQ(screen::setCursor(), 0);
  EXPECT_EQ(user.attrAt(barRow(), file), menuColour(2));
  EXPECT_EQ(user.attrAt(barRow(), file + 1), menuColour(4));
  EXPECT_EQ(user.text(wnd->wBottom() - 1, screenCol(1), 13), "File commands");

  press("Down");
  ASSERT_TRUE(showsBox(bar(1)));
  const MenuBox b = boxOf(bar(1));
  EXPECT_EQ(b, (MenuBox{barRow() + 1, file, barRow() + 6, file + 9}));
  EXPECT_EQ(user.text(b.top + 1, b.left + 1, 8), " New    ");
  EXPECT_EQ(user.attrAt(b.top + 1, b.left + 1), menuColour(2));  // selected
  EXPECT_EQ(user.attrAt(b.top + 2, b.left + 1), menuColour(1));
  EXPECT_EQ(user.text(b.top + 3, b.left + 1, 8), "────────");  // the separator, in the box colour
  EXPECT_EQ(user.attrAt(b.top + 3, b.left + 1), menuColour(7));
  EXPECT_EQ(user.attrAt(b.top, b.left), menuColour(7));
  EXPECT_EQ(user.text(wnd->wBottom() - 1, screenCol(1), 12), "Start afresh");
  EXPECT_EQ(menu->GetActive(), bar(1)->child(1));

  press("Esc");
  EXPECT_FALSE(showsBox(bar(1)));
  EXPECT_TRUE(menu->lFocused);
  EXPECT_EQ(user.attrAt(barRow(), file), menuColour(2));
  press("Esc");
  EXPECT_FALSE(menu->lFocused);
  EXPECT_EQ(user.attrAt(barRow(), file), menuColour(1));
  EXPECT_EQ(screen::setCursor(), kInsertCursor);
  EXPECT_TRUE(fired.empty());
}

TEST_F(MenuWindowTest, AltLetterOpensAPullDownFromTheControlsAndFromAnotherPullDown) {
  run();
  press("F10");
  press("e");  // at the bar only the Alt key counts
  EXPECT_EQ(menu->nSelect, 1);
  EXPECT_EQ(menu->itmmnuSelect, nullptr);
  press("Esc");
  press("Alt+E");
  EXPECT_TRUE(menu->lFocused);
  EXPECT_EQ(menu->nSelect, 2);
  EXPECT_TRUE(showsBox(bar(2)));
  press("Alt+O");
  EXPECT_EQ(menu->nSelect, 4);
  EXPECT_TRUE(showsBox(bar(4)));
  EXPECT_FALSE(showsBox(bar(2)));
  EXPECT_EQ(menu->nLevel, 1);
}

TEST_F(MenuWindowTest, InAPullDownThePlainLetterFiresAndTheMenuClosesFirst) {
  run();
  press("Alt+F");
  press("x");
  EXPECT_EQ(fired, std::vector<std::string>{"exit"});
  EXPECT_FALSE(menu->lFocused);
  EXPECT_FALSE(showsBox(bar(1)));
  EXPECT_EQ(menu->nLevel, 0);
}

// Each row: a key, then the level and how many of the cascading pull-downs show.
struct Step {
  const char* key;
  int level;
  int shown;  // how many of File, Recent, Sums show
};

TEST_F(MenuWindowTest, CascadesTwoLevelsAndEscClosesOneLevelAtATime) {
  run();
  const auto recent = bar(1)->child(2);
  const auto sums = recent->child(2);
  const std::shared_ptr<TItemMenu> boxes[] = {bar(1), recent, sums};
  const Step steps[] = {
      {"Alt+F", 1, 1}, {"Down", 1, 1}, {"Enter", 2, 2}, {"s", 3, 3}, {"Esc", 2, 2}, {"Esc", 1, 1}, {"Esc", 0, 0},
  };
  for (const Step& s : steps) {
    press(s.key);
    EXPECT_EQ(menu->nLevel, s.level) << s.key;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(showsBox(boxes[i]), i < s.shown) << s.key << " box " << i + 1;
    if (s.shown == 3) {
      // Each submenu hangs one row below its entry, over the box it comes from.
      EXPECT_EQ(boxOf(recent).top, boxOf(bar(1)).top + 3);
      EXPECT_EQ(boxOf(recent).left, boxOf(bar(1)).left + 1);
      EXPECT_EQ(boxOf(sums).top, boxOf(recent).top + 3);
      EXPECT_EQ(user.text(boxOf(sums).top + 1, boxOf(sums).left + 1, 10), " Old sums ");
      EXPECT_EQ(user.text(wnd->wBottom() - 1, screenCol(1), 9), "Deep down");
    }
  }
  EXPECT_TRUE(menu->lFocused);
  EXPECT_EQ(user.attrAt(barRow(), screenCol(1)), menuColour(2));
  press("Esc");
  EXPECT_FALSE(menu->lFocused);
  EXPECT_TRUE(fired.empty());
}

// Each row: a key, then the selected bar item and whether its pull-down shows.
struct BarStep {
  const char* key;
  int selected;
  bool open;
};

TEST_F(MenuWindowTest, LeftAndRightWrapAroundTheBarAndKeepOpeningPullDowns) {
  run();
  const BarStep steps[] = {
      {"F10", 1, false},   {"Left", 5, false},   // the close box is last
      {"Right", 1, false}, {"Down", 1, true},    // from here on pull-downs open
      {"Right", 2, true},  {"Right", 3, false},  // Go is a leaf
      {"Right", 4, true},  {"Right", 5, true},   // the close menu
      {"Right", 1, true},  {"Left", 5, true},
  };
  for (const BarStep& s : steps) {
    press(s.key);
    EXPECT_EQ(menu->nSelect, s.selected) << s.key;
    const auto item = bar(s.selected);
    EXPECT_EQ(menu->itmmnuSelect == item, s.open) << s.key << " to " << s.selected;
    if (item->HasSubmenu()) {
      EXPECT_EQ(showsBox(item), s.open) << s.key << " to " << s.selected;
    }
  }
  EXPECT_TRUE(fired.empty());
}

TEST_F(MenuWindowTest, ADisabledEntryCanBeSelectedButNotFired) {
  run();
  press("Alt+E");
  const MenuBox b = boxOf(bar(2));
  const int undo = b.top + 1, copy = b.top + 2, col = b.left + 1;
  EXPECT_EQ(user.attrAt(undo, col), menuColour(6));  // disabled and selected
  press("Enter");
  press("u");
  EXPECT_TRUE(showsBox(bar(2)));
  press("Down");
  EXPECT_EQ(user.attrAt(undo, col), menuColour(5));
  EXPECT_EQ(user.attrAt(copy, col), menuColour(2));
  press("Up");
  EXPECT_EQ(bar(2)->nSelect, 1);
  EXPECT_EQ(user.attrAt(undo, col), menuColour(6));
  click(undo, col + 2);
  EXPECT_TRUE(showsBox(bar(2)));
  EXPECT_TRUE(fired.empty());

  undoEnabled = true;  // seen the next time the pull-down opens
  press("Esc");
  press("Down");
  EXPECT_EQ(user.attrAt(undo, col), menuColour(2));
  press("Enter");
  EXPECT_EQ(fired, std::vector<std::string>{"undo"});
}

TEST_F(MenuWindowTest, AShortCutFiresAtAnyDepthWithThePullDownClosed) {
  run();
  press("F5");
  EXPECT_EQ(fired, std::vector<std::string>{"old sums"});
  EXPECT_FALSE(menu->lFocused);
  press("Alt+E");  // another pull-down open: it closes before the action runs
  press("F5");
  EXPECT_EQ(fired, (std::vector<std::string>{"old sums", "old sums"}));
  EXPECT_FALSE(menu->lFocused);
  EXPECT_FALSE(showsBox(bar(2)));
}

TEST_F(MenuWindowTest, TheShortCutOfADisabledEntryDoesNothingAndItsBoxShowsItDisabled) {
  undoEnabled = true;
  run();
  press("Alt+E");  // Undo drawn enabled
  press("Esc");
  press("Esc");
  undoEnabled = false;
  press("F6");
  EXPECT_TRUE(fired.empty());
  press("Alt+E");
  EXPECT_EQ(user.attrAt(boxOf(bar(2)).top + 1, boxOf(bar(2)).left + 1), menuColour(6));
  press("Esc");
  press("Esc");
  undoEnabled = true;
  press("F6");
  EXPECT_EQ(fired, std::vector<std::string>{"undo"});
}

TEST_F(MenuWindowTest, CheckMarksFollowTheirBlocksEachTimeThePullDownOpens) {
  run();
  press("Alt+O");
  const MenuBox b = boxOf(bar(4));
  EXPECT_EQ(user.text(b.top + 1, b.left + 1, 6), "√Wrap ");
  EXPECT_EQ(user.text(b.top + 2, b.left + 1, 6), " Bold ");
  press("Esc");
  wrapOn = false, boldOn = true;
  press("Down");
  EXPECT_EQ(user.text(b.top + 1, b.left + 1, 6), " Wrap ");
  EXPECT_EQ(user.text(b.top + 2, b.left + 1, 6), "√Bold ");
  EXPECT_EQ(user.attrAt(b.top + 2, b.left + 1), menuColour(1));
}

TEST_F(MenuWindowTest, AnEntryWithASubmenuShowsTheMarkInItsLastColumn) {
  run();
  press("Alt+F");
  const MenuBox b = boxOf(bar(1));
  EXPECT_EQ(user.text(b.top + 2, b.left + 1, 8), " Recent►");
  EXPECT_EQ(user.text(b.top + 4, b.left + 1, 8), " Exit   ");
}

}  // namespace
}  // namespace orb::menus::testing
