// Push buttons: their geometry, box and colours, and how keys and the
// mouse press and fire them.
#include <string>
#include <vector>

#include "app/colour_table.hpp"
#include "app/shape_table.hpp"
#include "controls_fixture.hpp"
#include "engine/registry.hpp"
#include "orbel/objects/send.hpp"
#include "orbel/platform/machine/keycodes.hpp"

namespace orb {
namespace {

constexpr int kLightFg = 0x0F;  // W+
constexpr int kDarkFg = 0x08;   // N+

TEST_F(ControlsTest, ButtonGeometryFollowsThePromptAndTheSize) {
  // The face holds the prompt and one column for each side of the box: "Ok" at column 10 ends at
  // 10 + 2 + 2 - 1 = 13. A given height counts the box's top and bottom rows, so 5 leaves face
  // rows 5 to 7. The prompt is centred in a given width: 10 + (10 - 2) / 2 = 14. In "a^b&c" the
  // first marker is removed and the second is shown as text.
  struct Case {
    std::string prompt;
    std::optional<int> height, width;
    int bottom, right, promptRow, promptCol;
    std::string shown;
  };
  // Buttons at row 5, column 10.
  const std::vector<Case> cases = {
      {"&Ok", {}, {}, 5, 13, 5, 11, "Ok"},
      {"   &Ok   ", {}, {}, 5, 19, 5, 11, "   Ok   "},
      {"&Ok", 5, 10, 7, 19, 6, 14, "Ok"},
      {"a^b&c", {}, {}, 5, 14, 5, 11, "ab&c"},  // the width leaves out the first of each marker
  };
  makeWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    const auto b = TButton::New({.nRow = 5, .nCol = 10, .cPrompt = c.prompt, .nHeight = c.height, .nWidth = c.width});
    EXPECT_EQ(b->nTop, 5);
    EXPECT_EQ(b->nLeft, 10);
    EXPECT_EQ(b->nBottom, c.bottom);
    EXPECT_EQ(b->nRight, c.right);
    EXPECT_EQ(b->itmPrompt->nTop, c.promptRow);
    EXPECT_EQ(b->itmPrompt->nLeft, c.promptCol);
    EXPECT_EQ(b->itmPrompt->cPrompt, c.shown);
    EXPECT_FALSE(b->lPressed);
  }
  // The buttons lie on top of each other in one window, and each is still registered.
  EXPECT_EQ(wnd->oCtrlMgr->count(), static_cast<int>(cases.size()));
}

// Three buttons in the order of their focus numbers: the first has the focus once the window
// opens, the second does not, and the third is disabled by its bWhen. Actions are written to the
// log by name, so a test can tell which button fired.
class ButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    makeWindow();
    first = TButton::New({.nRow = 2, .nCol = 2, .cPrompt = "&Ok", .bAction = logs("ok")});
    second = TButton::New({.nRow = 2, .nCol = 10, .cPrompt = "&Go", .bAction = logs("go")});
    disabled = TButton::New({.nRow = 6, .nCol = 2, .cPrompt = "&No", .bWhen = never()});
    openAndRun();
  }

  // The foreground of the box's top-left and bottom-right corners.
  std::pair<int, int> edges(const TButton& b) const {
    // The top and bottom edges lie one row outside nTop and nBottom, while the sides are inside
    // nLeft and nRight. The low four bits of an attribute are the foreground.
    return {attrAt(b.nTop - 1, b.nLeft) & 0x0F, attrAt(b.nBottom + 1, b.nRight) & 0x0F};
  }
  // nLeft itself is the side of the box, so the face is read one column further in; the high four
  // bits are the background.
  int faceBackground(const TButton& b) const { return attrAt(b.nTop, b.nLeft + 1) & 0xF0; }

  TButtonPtr first, second, disabled;
};

TEST_F(ButtonTest, TheBoxIsRaisedAndSinksWhenPressed) {
  EXPECT_EQ(textAt(1, 2, 4), "┌──┐");
  EXPECT_EQ(textAt(2, 2, 4), "│Ok│");
  EXPECT_EQ(textAt(3, 2, 4), "└──┘");
  // Light on the top left and dark on the bottom right looks raised; pressing swaps the two.
  EXPECT_EQ(edges(*second), std::make_pair(kLightFg, kDarkFg));
  second->Press();
  EXPECT_TRUE(second->lPressed);
  EXPECT_EQ(edges(*second), std::make_pair(kDarkFg, kLightFg));
  EXPECT_EQ(textAt(2, 10, 4), "│Go│");  // the prompt drawn again over the face
  second->Release();
  EXPECT_EQ(edges(*second), std::make_pair(kLightFg, kDarkFg));
  DISPBTNBOX(*second, true, true);
  EXPECT_EQ(edges(*second), std::make_pair(kDarkFg, kLightFg));
  EXPECT_FALSE(second->lPressed);  // a forced drawing keeps the state
}

TEST_F(ButtonTest, FaceAndPromptColoursFollowFocusAndState) {
  using namespace button_colour;
  const auto role = [&](int n) { return kindAttr(colour_kind::kPushButton, n); };
  struct Case {
    const TButton* b;
    int face, text, hot;
  };
  // A disabled button uses one colour throughout, so its hot letter does not stand out.
  const std::vector<Case> cases = {
      {first.get(), role(kFaceFocused), role(kFaceFocused), role(kHotFocused)},
      {second.get(), role(kFace), role(kFace), role(kHot)},
      {disabled.get(), role(kFaceDisabled), role(kFaceDisabled), role(kFaceDisabled)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b->itmPrompt->cPrompt);
    EXPECT_EQ(faceBackground(*c.b), c.face & 0xF0);
    // In these three prompts the marker comes first, so the hot letter is the first character
    // inside the box.
    EXPECT_EQ(attrAt(c.b->nTop, c.b->nLeft + 1), c.hot);   // the hot letter
    EXPECT_EQ(attrAt(c.b->nTop, c.b->nLeft + 2), c.text);  // the rest
  }
}

TEST_F(ButtonTest, KeysFireTheFocusedButtonWithoutMovingTheFocus) {
  struct Case {
    const char* key;
    std::vector<std::string> fired;
  };
  // "x" is included to show that an ordinary key fires nothing.
  const std::vector<Case> cases = {{"Enter", {"ok"}}, {" ", {"ok"}}, {"Alt+O", {"ok"}}, {"x", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    log.clear();
    press(c.key);
    EXPECT_EQ(log, c.fired);
    EXPECT_EQ(focused(), 1);
    // A key fires the button without leaving it sunk.
    EXPECT_FALSE(first->lPressed);
  }
}

TEST_F(ButtonTest, OnlyAReleaseOverTheButtonFiresIt) {
  // Column 11 is the first letter of the second button, whose box starts at column 10; row 8,
  // column 30 is clear of all three buttons.
  const auto [row, col] = screenOf(2, 11);
  const auto [offRow, offCol] = screenOf(8, 30);
  struct Step {
    enum { kPress, kMove, kRelease } what;
    bool on;
    bool pressedAfter;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> fired;
  };
  // The button is sunk only while the pointer is over it with the mouse button held. Moving off
  // raises it without giving up the press, so coming back sinks it again, and the place of the
  // release decides whether it fires.
  const std::vector<Case> cases = {
      {"click", {{Step::kPress, true, true}, {Step::kRelease, true, false}}, {"go"}},
      {"off and on again",
       {{Step::kPress, true, true},
        {Step::kMove, false, false},
        {Step::kMove, true, true},
        {Step::kRelease, true, false}},
       {"go"}},
      {"released off", {{Step::kPress, true, true}, {Step::kMove, false, false}, {Step::kRelease, false, false}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    for (const Step& s : c.steps) {
      const int r = s.on ? row : offRow, k = s.on ? col : offCol;
      if (s.what == Step::kPress) user.press(r, k);
      if (s.what == Step::kMove) user.moveTo(r, k);
      if (s.what == Step::kRelease) user.release(r, k);
      // The loop runs after each step, so the state and the drawn edge are compared once the event
      // has been handled.
      user.runUntilIdle();
      EXPECT_EQ(second->lPressed, s.pressedAfter);
      EXPECT_EQ(edges(*second).first, s.pressedAfter ? kDarkFg : kLightFg);
    }
    EXPECT_EQ(log, c.fired);
    // The press alone brings the focus to the second button, even when the release is elsewhere
    // and nothing fires.
    EXPECT_EQ(focused(), 2);
    user.advanceTicks(20);  // no double click with the next case
  }
}

// The action is posted: it runs after the event that fired it has been
// handled completely, as a message of its own.
TEST_F(ButtonTest, TheActionRunsAfterTheEventThatFiredIt) {
  // The filter only records what passes; returning false lets the message continue, without which
  // the action would not run.
  wnd->AddFilter(rt::Value(rt::makeBlock([this](std::span<const rt::Value> args) {
    const rt::Array& e = args[0].asArray();
    if (eventCode(e) == KEYPRESSED) log.push_back("key");
    if (eventCode(e) == WND_EVAL_ACTION) log.push_back("posted");
    return rt::Value(false);
  })));
  press(" ");
  EXPECT_EQ(log, (std::vector<std::string>{"key", "posted", "ok"}));

  log.clear();
  // A direct call sends no key event, so "key" is missing from the log. The action is merely
  // queued, so the log stays empty until settle runs the loop.
  EXPECT_TRUE(first->KeyPressed(keyEvent(' ')));
  EXPECT_TRUE(log.empty());
  settle();
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "ok"}));
}

TEST_F(ButtonTest, SetPromptCentresTheNewPrompt) {
  makeWindow();
  const auto b = TButton::New({.nRow = 2, .nCol = 2, .cPrompt = "   &Ok   "});
  openAndRun();
  EXPECT_EQ(b->SetPrompt(), "   Ok   ");
  // The call returns the prompt that was shown before the change.
  EXPECT_EQ(b->SetPrompt("&Yes"), "   Ok   ");
  // The button keeps its ten columns from the first prompt, and (10 - 4) / 2 = 3 puts the new text
  // at column 5.
  EXPECT_EQ(b->itmPrompt->nLeft, 2 + (10 - 4) / 2);
  EXPECT_EQ(textAt(2, 2, 10), "│  Yes   │");
  // The hot key has to follow the new prompt, or Alt+O would go on firing a button labelled Yes.
  EXPECT_EQ(b->itmPrompt->nHotCod, keys::altLetter('Y'));
}

TEST_F(ButtonTest, MessagesByNameReachTheButton) {
  // Wraps the same object, so what a message does can be checked through second, and the other way
  // round.
  const rt::Value b(second);
  EXPECT_EQ(objects::send(b, "CLASSNAME").asString(), "TBUTTON");
  objects::send(b, "Press");
  EXPECT_TRUE(objects::getVar(b, "lPressed").asLogical());
  objects::send(b, "Release");
  EXPECT_FALSE(second->lPressed);
  EXPECT_TRUE(objects::send(b, "IsHotKey", {rt::Value(keyEvent(keys::altLetter('G')))}).asLogical());
  EXPECT_EQ(objects::send(b, "SetPrompt").asString(), "Go");
  // A button by message: NEW runs INIT with the positional arguments.
  const rt::Value made =
      objects::newObject(TButton::classInfo(), std::vector<rt::Value>{8, 2, "&Made", {}, logs("made")});
  const auto mb = made.asObjectOf<TButton>();
  // "Made" takes four columns and the sides two: 2 + 4 + 2 - 1 = 7, the same rule as for buttons
  // made with New.
  EXPECT_EQ(mb->nRight, 2 + 4 + 2 - 1);
  // Creation by message registers the button in the current window too, as the very same object.
  EXPECT_EQ(wnd->oCtrlMgr->aCtrl.back(), mb);
}

// In graphic characters the top and bottom edges are bars on the window's
// frame colour (the outer background), the sides stand on the face.
class GraphicButtonTest : public ControlsTest {
 protected:
  // Set in the constructor so that it is in place before SetUp runs.
  GraphicButtonTest() { start.nCharMode = 2; }
};

TEST_F(GraphicButtonTest, Box3dDrawsBarsOnTheOuterColour) {
  makeWindow();
  openAndRun();
  const std::string f = shape(shape::kFrame);
  // BOX3D is given no window, so the output has to be set to the right one first.
  VWSETOUT(wnd->nHandle());
  BOX3D(8, 20, 10, 25, "W+,W+,N+,N+,W,B");
  // The box's colour list gives light edges, then dark edges, then the face background W and the
  // outer background B. These are the combinations those colours should produce.
  const int onOuter = attr("W+/B"), onFace = attr("W+/W"), darkOnOuter = attr("N+/B"), darkOnFace = attr("N+/W");
  struct Cell {
    int row, col;
    uint8_t ch;
    int attr;
  };
  // The corners have no glyph of their own: they continue the top or bottom bar and stand on the
  // outer colour. The sides stand on the face colour, light on the left and dark on the right, and
  // the inside is blank.
  const std::vector<Cell> cells = {
      {8, 20, static_cast<uint8_t>(f[5]), onOuter},
      {8, 25, static_cast<uint8_t>(f[5]), onOuter},
      {9, 20, static_cast<uint8_t>(f[7]), onFace},
      {9, 25, static_cast<uint8_t>(f[3]), darkOnFace},
      {10, 20, static_cast<uint8_t>(f[1]), darkOnOuter},
      {10, 25, static_cast<uint8_t>(f[1]), darkOnOuter},
      {9, 22, ' ', attr("B/W")},
  };
  for (const Cell& c : cells) {
    const auto [r, k] = screenOf(c.row, c.col);
    EXPECT_EQ(user.charAt(r, k), c.ch) << c.row << "," << c.col;
    EXPECT_EQ(user.attrAt(r, k), c.attr) << c.row << "," << c.col;
  }
}

}  // namespace
}  // namespace orb
