// Spinners in the real loop: the arrows after the field, clicks and held
// buttons on them, Alt+Up and Alt+Down, all within the range.
#include <string>
#include <vector>

#include "app/colour_table.hpp"
#include "app/shape_table.hpp"
#include "controls_fixture.hpp"
#include "orbel/controls/spinner.hpp"
#include "orbel/platform/machine/keycodes.hpp"

namespace orb {
namespace {

class SpinnerTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    makeWindow();
  }
  TSpinnerPtr spinner(rt::Value value, SpinnerArgs args) {
    v = get::bindNew("n", std::move(value));
    args.oGet = v.get;
    return TSpinner::New(args);
  }
  double value() const { return v.variable->asNumber(); }
  // A click on a client cell that no later click turns into a double click.
  void clickCell(int row, int col) {
    const auto [r, c] = screenOf(row, col);
    clickAt(r, c);
  }

  get::BoundGet v;
};

TEST_F(SpinnerTest, TheArrowsFollowTheField) {
  struct Case {
    const char* name;
    std::string prompt;
    bool above;
    int lastCol, nRight;
  };
  const std::vector<Case> cases = {
      {"no prompt", "", false, 4, 8},
      {"prompt beside", "Copies ", false, 11, 15},
      {"prompt above, shorter", "N", true, 4, 8},
      {"prompt above, longer than field and arrows", "Number of copies", true, 4, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto s = spinner(5, {.nRow = 1,
                               .nCol = 3,
                               .cPrompt = c.prompt,
                               .lPromptAbove = c.above,
                               .cPicture = "99",
                               .nMinimum = 1,
                               .nMaximum = 99});
    EXPECT_EQ(s->fieldLastCol(), c.lastCol);
    EXPECT_EQ(s->nRight, c.nRight);
    EXPECT_EQ(s->nStep, 1);
  }
}

TEST_F(SpinnerTest, ClicksHeldButtonsAndKeysStayInTheRange) {
  const auto s = spinner(99, {.nRow = 1,
                              .nCol = 1,
                              .cPrompt = "&Copies ",
                              .cPicture = "99",
                              .nMinimum = 95,
                              .nMaximum = 99,
                              .bAction = logs("spin")});
  const get::BoundGet copies = v;
  const auto after = spinner(0, {.nRow = 3, .nCol = 1, .cPicture = "99"});
  v = copies;
  openAndRun();
  const int down = s->fieldLastCol() + 1, up = s->fieldLastCol() + 3;
  using namespace get_colour;
  EXPECT_EQ(textAt(1, down, 4), glyphs(shape(shape::kArrowDown) + shape(shape::kArrowUp)));
  EXPECT_EQ(attrAt(1, down), kindAttr(colour_kind::kEdit, kMarksFocused));
  EXPECT_EQ(attrAt(3, after->fieldLastCol() + 1), kindAttr(colour_kind::kEdit, kMarks));
  log.clear();
  clickCell(1, up + 1);  // the up pair: already at the maximum
  EXPECT_EQ(value(), 99);
  EXPECT_EQ(textAt(1, s->fieldCol(), 2), "99");
  EXPECT_FALSE(log.empty());
  press("Alt+Down");
  EXPECT_EQ(value(), 98);
  EXPECT_EQ(textAt(1, s->fieldCol(), 2), "98");
  clickCell(1, down + 1);
  EXPECT_EQ(value(), 97);
  press("Alt+Up");
  EXPECT_EQ(value(), 98);
  // Held on the down pair: one step at the press, then one a clock tick,
  // down to the minimum and no further.
  const auto [r, c] = screenOf(1, down);
  user.press(r, c);
  user.runUntilIdle();
  EXPECT_EQ(value(), 97);
  user.advanceTicks(8);
  user.runUntilIdle();
  const double heldFrom = value();
  user.advanceTicks(1);
  user.runUntilIdle();
  EXPECT_EQ(value(), std::max(95.0, heldFrom - 1));
  for (int tick = 0; tick < 6; ++tick) {
    user.advanceTicks(1);
    user.runUntilIdle();
  }
  EXPECT_EQ(value(), 95);
  EXPECT_EQ(textAt(1, s->fieldCol(), 2), "95");
  user.release(r, c);
  user.runUntilIdle();
  press("Alt+Down");
  EXPECT_EQ(value(), 95);
  // What is typed is not limited; a click in the field places the cursor.
  press("Home");
  user.typeText("42");
  user.runUntilIdle();
  EXPECT_EQ(value(), 42);
  clickCell(1, s->fieldCol() + 1);
  EXPECT_EQ(s->oGet->Pos, 2);
  // Other keys are the field's or the manager's.
  press("Tab");
  EXPECT_EQ(focused(), 2);
}

TEST_F(SpinnerTest, AStepOfItsOwnAndARangeOpenAtOneEnd) {
  const auto s = spinner(10, {.nRow = 1, .nCol = 1, .cPicture = "9999", .nMaximum = 20, .nStep = 5});
  openAndRun();
  const struct {
    int key;
    double value;
  } steps[] = {{keys::kAltUp, 15},   {keys::kAltUp, 20},  {keys::kAltUp, 20},  {keys::kAltDown, 15},
               {keys::kAltDown, 10}, {keys::kAltDown, 5}, {keys::kAltDown, 0}, {keys::kAltDown, -5}};
  for (const auto& st : steps) {
    EXPECT_TRUE(s->KeyPressed(keyEvent(st.key)));
    EXPECT_EQ(value(), st.value);
  }
  // Right of the arrows, or not the left button: not the spinner's.
  EXPECT_FALSE(s->Click(mouseEvent(MS_PRESSED, 1, s->nRight + 1, 1)));
  EXPECT_FALSE(s->Click(makeEvent(event_type::kMouse, {}, MS_PRESSED, rt::makeArray({2, 1, s->nRight, 2}))));
}

// Described to the class registry: created and stepped by message.
TEST_F(SpinnerTest, MadeAndDrivenByMessage) {
  v = get::bindNew("n", 3);
  const rt::Value s = objects::newObject(
      TSpinner::classInfo(), std::vector<rt::Value>{1, 1, rt::Value(v.get), "&N ", {}, "99", {}, {}, 1, 4, 2});
  ASSERT_TRUE(s.isObject());
  EXPECT_EQ(objects::send(s, "nMaximum").asNumber(), 4);
  EXPECT_EQ(objects::send(s, "nStep").asNumber(), 2);
  openAndRun();
  EXPECT_TRUE(rt::isTrue(objects::send(s, "KeyPressed", {rt::Value(keyEvent(keys::kAltUp))})));
  EXPECT_EQ(value(), 4);
  objects::send(s, "_nMaximum", {rt::Value()});
  EXPECT_TRUE(objects::send(s, "nMaximum").isNil());
  objects::send(s, "KeyPressed", {rt::Value(keyEvent(keys::kAltUp))});
  EXPECT_EQ(value(), 6);
  EXPECT_EQ(rt::debugString(objects::send(s, "Undo")), "3");
  EXPECT_EQ(value(), 3);
  // An edit field by message too.
  const auto name = get::bindNew("c", "abc");
  const rt::Value g = objects::newObject(TGet::classInfo(), std::vector<rt::Value>{3, 1, rt::Value(name.get), "Name "});
  ASSERT_TRUE(g.isObject());
  EXPECT_EQ(objects::send(g, "nRight").asNumber(), 1 + 5 + 3 - 1);
  EXPECT_TRUE(rt::isTrue(objects::send(g, "PostValidate")));
}

}  // namespace
}  // namespace orb
