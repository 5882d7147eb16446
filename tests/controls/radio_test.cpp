// Radio groups: layout, the numeric variable, choosing by keys, hot keys
// and the mouse, and the action posted after every change.
#include <functional>
#include <string>
#include <vector>

#include "app/colour_table.hpp"
#include "app/shape_table.hpp"
#include "controls_fixture.hpp"
#include "orbel/objects/send.hpp"
#include "orbel/platform/machine/keycodes.hpp"

namespace orb {
namespace {

// Without the marker each text is 7 characters wide, padding included. With the 4 cells of the
// radio mark a choice fills 11 cells, a width that the expected columns below rely on.
const std::vector<std::string> kChoices = {"&Super  ", "&Medium ", "Lo&w    "};

TEST_F(ControlsTest, RadioGroupLayout) {
  struct Case {
    const char* name;
    std::string title;
    bool horizontal;
    std::vector<std::pair<int, int>> at;  // row, column of each choice
    int bottom, right;
  };
  // Groups at row 1, column 19.
  const std::vector<Case> cases = {
      {"vertical", "", false, {{1, 19}, {2, 19}, {3, 19}}, 3, 19 + 9},
      {"vertical with a title", " Radio ", false, {{2, 19}, {3, 19}, {4, 19}}, 4, 19 + 9},
      {"long title", " A much longer title ", false, {{2, 19}, {3, 19}, {4, 19}}, 4, 19 + 20},
      {"horizontal", "", true, {{1, 19}, {1, 30}, {1, 41}}, 1, 51},
  };
  makeWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window is not opened here: the layout is complete as soon as New() returns.
    const auto r = TRadio::New({.nRow = 1,
                                .nCol = 19,
                                .oGet = get::bindNew("nOp", 1).get,
                                .acItems = kChoices,
                                .cPrompt = c.title,
                                .lHorizontal = c.horizontal});
    ASSERT_EQ(r->acItem.size(), c.at.size());
    for (size_t i = 0; i < c.at.size(); ++i) {
      EXPECT_EQ(r->acItem[i]->nTop, c.at[i].first) << i;
      EXPECT_EQ(r->acItem[i]->nLeft, c.at[i].second) << i;
    }
    EXPECT_EQ(r->nTop, 1);
    EXPECT_EQ(r->nBottom, c.bottom);
    EXPECT_EQ(r->nRight, c.right);
    EXPECT_EQ(r->itmPrompt != nullptr, !c.title.empty());
  }
}

TEST_F(ControlsTest, ARadioGroupHoldsTheNumberOfAChoice) {
  struct Case {
    rt::Value initial;
    int stored;
  };
  // With three choices, the numbers 1 to 3 are kept. Nil, 0, 4 and the string "2" all become 1.
  const std::vector<Case> cases = {{{}, 1}, {0, 1}, {4, 1}, {"2", 1}, {2, 2}, {3, 3}};
  makeWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::debugString(c.initial));
    const auto v = get::bindNew("nOp", c.initial);
    const auto r = TRadio::New({.nRow = 1, .nCol = 1, .oGet = v.get, .acItems = kChoices});
    // New() writes the corrected number back to the bound variable, and xOriginal holds the
    // corrected number too, not the value that was passed in.
    EXPECT_EQ(v.variable->asNumber(), c.stored);
    EXPECT_EQ(r->nSelect, c.stored);
    EXPECT_EQ(r->xOriginal.asNumber(), c.stored);
  }
}

// Fixture with a check box as control 1 and a titled radio group as control 2. The check box has
// the focus at first, so the key tests press Tab to reach the group. The title is on row 1 and the
// choices on rows 2 to 4, from column 2.
class RadioTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    makeWindow({.nTop = 2, .nLeft = 4, .nBottom = 16, .nRight = 60, .lResize = false, .lHelpLine = true});
    other = get::bindNew("lOther", false);
    op = get::bindNew("nOp", 0);
    TCheck::New({.nRow = 1, .nCol = 30, .oGet = other.get, .cPrompt = "&Other"});
    // There are two help lines for three choices, which leaves the last choice without one.
    radio = TRadio::New({.nRow = 1,
                         .nCol = 2,
                         .oGet = op.get,
                         .acItems = kChoices,
                         .cPrompt = " &Radio ",
                         .acHelpLines = {"That's super !", "Not so bad"},
                         .bAction = logs("radio")});
    openAndRun();
  }
  // The choice drawn with the selected mark.
  int marked() const {
    // Returns 0 when no choice is marked and -1 when several are. With marks on 1 and 2, found
    // goes from 1 to -1, and a third mark would leave it at -1.
    int found = 0;
    for (int i = 1; i <= 3; ++i)
      if (textAt(1 + i, 2, 4) == glyphs(shape(shape::kRadioSelected))) found = found ? -1 : i;
    return found;
  }
  int choice() const { return static_cast<int>(op.variable->asNumber()); }

  get::BoundGet other, op;
  TRadioPtr radio;
};

TEST_F(RadioTest, TheFirstChoiceStandsForAnEmptyValue) {
  EXPECT_EQ(choice(), 1);
  EXPECT_EQ(marked(), 1);
  EXPECT_EQ(textAt(1, 2, 7), " Radio ");
  EXPECT_EQ(textAt(4, 2, 11), glyphs(shape(shape::kRadioClear)) + "Low    ");
  // The hot w of "Low" is at column 8: the group starts at 2, the mark takes 4 cells, and the
  // letter is at offset 2.
  EXPECT_EQ(attrAt(4, 8), kindAttr(colour_kind::kRadio, radio_colour::kHot));
}

TEST_F(RadioTest, KeysChooseAndWrapAround) {
  press("Tab");
  ASSERT_EQ(focused(), 2);
  struct Case {
    int from;
    const char* key;
    int to;
  };
  // Up and Left go back, Down, Right and the space bar go forward, and both directions wrap
  // between 1 and 3.
  const std::vector<Case> cases = {
      {1, "Up", 3},   {3, "Down", 1}, {1, "Left", 3},  {3, "Right", 1}, {2, " ", 3},     {3, " ", 1},
      {3, "Home", 1}, {1, "End", 3},  {1, "Alt+W", 3}, {3, "Alt+M", 2}, {2, "Alt+M", 2},  // the chosen one again:
                                                                                          // nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " " << c.key);
    *op.variable = c.from;
    // The case sets the variable behind the group's back; Display() makes the group take it over.
    radio->Display();
    // Display() posts the action. It has to run before the log is cleared, or it would be counted
    // as if the key had caused it.
    settle();
    log.clear();
    press(c.key);
    EXPECT_EQ(choice(), c.to);
    EXPECT_EQ(radio->nSelect, c.to);
    EXPECT_EQ(marked(), c.to);
    EXPECT_EQ(count("radio"), c.from != c.to ? 1 : 0);
    EXPECT_EQ(focused(), 2);
  }
  // A key that means nothing to the group is left unconsumed.
  EXPECT_FALSE(radio->KeyPressed(keyEvent('x')));
}

TEST_F(RadioTest, TheHelpLineFollowsTheChoice) {
  press("Tab");
  EXPECT_EQ(wnd->cHelpLine(), "That's super !");
  press("Down");
  EXPECT_EQ(wnd->cHelpLine(), "Not so bad");
  press("Down");
  EXPECT_EQ(wnd->cHelpLine(), "");  // the missing help lines are empty
}

TEST_F(RadioTest, AChoicesHotKeyFocusesTheGroupFirst) {
  log.clear();
  // The focus is still on the check box, so this one key has to move it to the group and choose as
  // well.
  press("Alt+W");
  EXPECT_EQ(focused(), 2);
  EXPECT_EQ(choice(), 3);
  EXPECT_EQ(marked(), 3);
  press("Alt+O");
  EXPECT_EQ(focused(), 1);
  // The title's marker makes no hot key, so Alt+R below leaves the focus on the check box.
  EXPECT_FALSE(radio->IsHotKey(keyEvent(keys::altLetter('R'))));  // the title's does not count
  press("Alt+R");
  EXPECT_EQ(focused(), 1);
}

TEST_F(RadioTest, ClicksChooseOnlyOnAChoice) {
  struct Case {
    const char* what;
    int row, col;
    int to;
  };
  // The cases build on one another: the click on the title must leave the 2 chosen before it, and
  // the click on row 6, below the last choice on row 4, must leave the 1.
  const std::vector<Case> cases = {
      {"second choice", 3, 6, 2},
      {"title row", 1, 4, 2},
      {"first choice", 2, 3, 1},
      {"under the group", 6, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [r, k] = screenOf(c.row, c.col);
    clickAt(r, k);
    EXPECT_EQ(choice(), c.to);
    EXPECT_EQ(marked(), c.to);
  }
  // On the group but not on a choice: consumed, nothing chosen.
  *op.variable = 2;
  radio->Display();
  EXPECT_TRUE(wnd->oCtrlMgr->Click(mouseEvent(MS_RELEASED, 1, 4, 0)));
  // The group itself answers false for its title row, so the true above is the manager's own
  // answer for a point that lies on a control.
  EXPECT_FALSE(radio->Click(mouseEvent(MS_RELEASED, 1, 4, 0)));
  EXPECT_EQ(choice(), 2);
}

// The action runs after every display and every change of choice.
TEST_F(RadioTest, TheActionIsPostedAfterDisplaysAndChanges) {
  log.clear();
  press("Tab");  // gains the focus: redrawn, no change
  EXPECT_TRUE(log.empty());
  press("Down");
  // One entry, although the key both changes the choice and redraws the group.
  EXPECT_EQ(log, std::vector<std::string>{"radio"});
  log.clear();
  radio->Display();
  // Display() has posted the action but not run it; it reaches the log when the loop settles.
  EXPECT_TRUE(log.empty());
  settle();
  EXPECT_EQ(log, std::vector<std::string>{"radio"});
}

TEST_F(RadioTest, AnApplicationsValueShowsAtTheNextDisplay) {
  *op.variable = 3;
  // Assigning to the variable draws nothing, so the old mark stays until the manager displays its
  // controls again.
  EXPECT_EQ(marked(), 1);
  wnd->oCtrlMgr->Display();
  EXPECT_EQ(marked(), 3);
  EXPECT_EQ(objects::send(rt::Value(radio), "VarGet").asNumber(), 3);
  // VarPut writes through to the bound variable, which choice() reads.
  objects::send(rt::Value(radio), "VarPut", {2});
  EXPECT_EQ(choice(), 2);
}

}  // namespace
}  // namespace orb
