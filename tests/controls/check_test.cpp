// Check boxes: the logical variable shown as a mark, toggled by keys and
// the mouse, with the action posted after every display.
#include <functional>
#include <string>
#include <vector>

#include "app/colour_table.hpp"
#include "app/shape_table.hpp"
#include "controls_fixture.hpp"

namespace orb {
namespace {

TEST_F(ControlsTest, ACheckBoxHoldsALogical) {
  struct Case {
    rt::Value initial;
    bool stored;
  };
  const std::vector<Case> cases = {{{}, false}, {5, false}, {"x", false}, {true, true}, {false, false}};
  makeWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::debugString(c.initial));
    const auto v = get::bindNew("lOn", c.initial);
    const auto box = TCheck::New({.nRow = 1, .nCol = 1, .oGet = v.get, .cPrompt = "On"});
    ASSERT_TRUE(v.variable->isLogical());
    EXPECT_EQ(v.variable->asLogical(), c.stored);
    EXPECT_EQ(box->xOriginal.asLogical(), c.stored);
  }
  // xValue, when given, is written into the variable first.
  const auto v = get::bindNew("lOn", false);
  TCheck::New({.nRow = 1, .nCol = 1, .oGet = v.get, .cPrompt = "On", .xValue = true});
  EXPECT_TRUE(v.variable->asLogical());
}

class CheckTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    makeWindow();
    a = get::bindNew("lCase", true);
    b = get::bindNew("lColor", false);
    caseBox = TCheck::New({.nRow = 1, .nCol = 2, .oGet = a.get, .cPrompt = "&Ignore case ", .bAction = logs("a")});
    colorBox = TCheck::New({.nRow = 3, .nCol = 2, .oGet = b.get, .cPrompt = "&Color or B&W ", .bAction = logs("b")});
    openAndRun();
  }

  get::BoundGet a, b;
  TCheckPtr caseBox, colorBox;
};

TEST_F(CheckTest, TheMarkShowsTheVariable) {
  EXPECT_EQ(textAt(1, 2, 16), glyphs(shape(shape::kCheckMarked)) + "Ignore case ");
  EXPECT_EQ(textAt(3, 2, 17), glyphs(shape(shape::kCheckClear)) + "Color or B&W ");  // only the first "&" marks
  using namespace button_colour;
  EXPECT_EQ(attrAt(1, 6), kindAttr(colour_kind::kCheckBox, kHotFocused));
  EXPECT_EQ(attrAt(3, 6), kindAttr(colour_kind::kCheckBox, kHot));
  EXPECT_EQ(attrAt(3, 7), kindAttr(colour_kind::kCheckBox, kFace));
  EXPECT_EQ(caseBox->nRight, 2 + 4 + 12 - 1);
}

TEST_F(CheckTest, SetPromptReplacesTheTextBehindTheMark) {
  EXPECT_EQ(caseBox->SetPrompt(), shape(shape::kCheckMarked) + "Ignore case ");
  EXPECT_EQ(caseBox->SetPrompt("&Match"), shape(shape::kCheckMarked) + "Ignore case ");
  EXPECT_EQ(textAt(1, 2, 9), glyphs(shape(shape::kCheckMarked)) + "Match");
  EXPECT_EQ(caseBox->nRight, 2 + 4 + 5 - 1);
  settle();  // the action of the new prompt's display
  log.clear();
  press("Alt+M");
  EXPECT_FALSE(a.variable->asLogical());
  EXPECT_EQ(log, std::vector<std::string>{"a"});
}

// The action runs after every display of the box: at the opening, whenever
// the box gains or loses the focus, and after every toggle.
TEST_F(CheckTest, KeysAndTheMouseToggleAndEveryDisplayPostsTheAction) {
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));  // both drawn, then the first focused
  const auto [colorRow, colorCol] = screenOf(3, 8);
  struct Case {
    const char* what;
    std::function<void()> act;
    bool a, b;
    int focus;
    std::vector<std::string> actions;
  };
  const std::vector<Case> cases = {
      {"Space", [&] { press(" "); }, false, false, 1, {"a"}},
      {"Enter moves on", [&] { press("Enter"); }, false, false, 2, {"a", "b"}},
      {"hot key of the other", [&] { press("Alt+I"); }, true, false, 1, {"b", "a", "a"}},
      {"click on the other",
       [&, row = colorRow, col = colorCol] { clickAt(row, col); },
       true,
       true,
       2,
       {"a", "b", "b"}},
      {"its own hot key", [&] { press("Alt+C"); }, true, false, 2, {"b"}},
      {"another key", [&] { press("x"); }, true, false, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    c.act();
    EXPECT_EQ(a.variable->asLogical(), c.a);
    EXPECT_EQ(b.variable->asLogical(), c.b);
    EXPECT_EQ(focused(), c.focus);
    EXPECT_EQ(log, c.actions);
  }
  EXPECT_EQ(textAt(1, 2, 4), glyphs(shape(shape::kCheckMarked)));
  EXPECT_EQ(textAt(3, 2, 4), glyphs(shape(shape::kCheckClear)));
}

TEST_F(CheckTest, UndoPutsBackTheValuesOfCreation) {
  press(" ");
  press("Enter");
  press(" ");
  EXPECT_FALSE(a.variable->asLogical());
  EXPECT_TRUE(b.variable->asLogical());
  press("Alt+Backspace");  // the focused one only
  EXPECT_FALSE(a.variable->asLogical());
  EXPECT_FALSE(b.variable->asLogical());
  press(" ");
  wnd->oCtrlMgr->UnDo();  // all of them, redrawn
  EXPECT_TRUE(a.variable->asLogical());
  EXPECT_FALSE(b.variable->asLogical());
  EXPECT_EQ(textAt(1, 2, 4), glyphs(shape(shape::kCheckMarked)));
}

}  // namespace
}  // namespace orb
