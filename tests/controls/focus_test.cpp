// Moving the focus among a window's controls with the keyboard and the
// mouse, in the real loop.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls_fixture.hpp"
#include "orbel/platform/machine/keycodes.hpp"

namespace orb {
namespace {

// Fixture for the focus cases. A case builds its window with fourButtons(), sends keys or mouse
// events, and then reads focused() and the log that the buttons' actions write to. Controls are
// numbered from 1 in the order they are created, while the arrays here start at 0, hence the i - 1
// in the indexes.
class FocusTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    keepLoopRunning();
  }

  // A window of four buttons side by side on row 2; each is enabled while
  // its flag says so. The previous case's window goes.
  void fourButtons(const std::array<bool, 4>& enabled, int defaultButton = 0) {
    // A filled buttons[0] means that an earlier call has built a window. It must go before
    // makeWindow() runs, while wnd still refers to it. On the first call of a test there is
    // nothing to kill.
    if (buttons[0]) wnd->Kill();
    makeWindow();
    for (size_t i = 0; i < 4; ++i) {
      flags[i] = std::make_shared<bool>(enabled[i]);
      // The buttons stand at columns 2, 12, 22 and 32. defaultButton counts from 1, so its default
      // of 0 matches none of them and leaves the window without a default button.
      buttons[i] = TButton::New({.nRow = 2,
                                 .nCol = 2 + 10 * static_cast<int>(i),
                                 .cPrompt = kPrompts[i],
                                 .bWhen = answers(flags[i]),
                                 .bAction = logs(kNames[i]),
                                 .lDefault = defaultButton == static_cast<int>(i) + 1});
    }
    // Cleared before the window opens, not after, so an action that fires during opening stays in
    // the log and fails the tests that expect it empty.
    log.clear();
    openAndRun();
  }
  // The screen cell in the middle of button i (1-based).
  std::pair<int, int> onButton(int i) const {
    // One cell right of the button's left edge, turned from window into screen coordinates, which
    // the simulated user needs. Calls straight to the control manager take window coordinates
    // instead.
    const TButton& b = *buttons[static_cast<size_t>(i - 1)];
    return screenOf(b.nTop, b.nLeft + 1);
  }

  // The hot letters are O, T, H and F. The third prompt marks its h because T already belongs to
  // the second.
  static constexpr const char* kPrompts[] = {"&One", "&Two", "T&hree", "&Four"};
  static constexpr const char* kNames[] = {"one", "two", "three", "four"};
  std::array<std::shared_ptr<bool>, 4> flags;
  std::array<TButtonPtr, 4> buttons;
};

TEST_F(FocusTest, TabAndShiftTabWrapAndSkipDisabledControls) {
  struct Case {
    std::array<bool, 4> enabled;
    int initial;
    std::vector<std::pair<const char*, int>> steps;  // a key, the focus after it
  };
  // In the second row button 2 is disabled: Tab goes from 1 to 3, and Shift+Tab from 1 wraps to 4.
  // In the third row the focus starts at 2, the first enabled button; Shift+Tab skips 1, wraps,
  // skips 4 and lands on 3. In the last row the sole enabled button keeps the focus both ways.
  const std::vector<Case> cases = {
      {{true, true, true, true}, 1, {{"Tab", 2}, {"Tab", 3}, {"Tab", 4}, {"Tab", 1}, {"Shift+Tab", 4}}},
      {{true, false, true, true}, 1, {{"Tab", 3}, {"Shift+Tab", 1}, {"Shift+Tab", 4}, {"Shift+Tab", 3}}},
      {{false, true, true, false}, 2, {{"Shift+Tab", 3}, {"Tab", 2}, {"Enter", 2}}},  // a button takes Enter
      {{false, false, true, false}, 3, {{"Tab", 3}, {"Shift+Tab", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "enabled " << c.enabled[0] << c.enabled[1] << c.enabled[2] << c.enabled[3]);
    fourButtons(c.enabled);
    EXPECT_EQ(focused(), c.initial);
    for (const auto& [key, expected] : c.steps) {
      press(key);
      EXPECT_EQ(focused(), expected) << "after " << key;
      // All four flags are compared, so a button that kept lFocused after losing the focus is
      // caught as well as one that failed to gain it.
      for (int i = 1; i <= 4; ++i) EXPECT_EQ(buttons[static_cast<size_t>(i - 1)]->lFocused, i == expected) << i;
    }
  }
}

TEST_F(FocusTest, AlonePassingTheFocusStaysButIsDrawnAgain) {
  makeWindow();
  TCheck::New(
      {.nRow = 1, .nCol = 1, .oGet = get::bindNew("lOn", true).get, .cPrompt = "&On", .bAction = logs("shown")});
  // The block answers false whenever it is asked, which leaves the check box as the sole control
  // able to take the focus.
  TButton::New({.nRow = 4, .nCol = 1, .cPrompt = "Off", .bWhen = rt::Value(rt::makeBlock([](auto) {
                                                          return rt::Value(false);
                                                        }))});
  openAndRun();
  // Opening the window draws the check box too. Dropping those entries makes the count below
  // belong to Tab alone.
  log.clear();
  press("Tab");
  EXPECT_EQ(focused(), 1);
  EXPECT_EQ(count("shown"), 2);  // drawn losing the focus and gaining it again
}

TEST_F(FocusTest, APressOnAControlThatRefusesTheFocusIsSwallowed) {
  fourButtons({true, false, true, true});
  const auto [row, col] = onButton(2);
  // Press and release are sent apart, with the loop run in between, so that lPressed can be read
  // while the mouse button is down.
  user.press(row, col);
  user.runUntilIdle();
  EXPECT_FALSE(buttons[1]->lPressed);
  user.release(row, col);
  user.runUntilIdle();
  EXPECT_EQ(focused(), 1);
  EXPECT_TRUE(log.empty());

  // The press that moves the focus goes on to the control.
  const auto [row3, col3] = onButton(3);
  user.press(row3, col3);
  user.runUntilIdle();
  EXPECT_EQ(focused(), 3);
  EXPECT_TRUE(buttons[2]->lPressed);
  user.release(row3, col3);
  user.runUntilIdle();
  // The log was empty before this press, so a single entry also shows that the refused click on
  // button 2 left no late action behind.
  EXPECT_EQ(log, std::vector<std::string>{"three"});
}

TEST_F(FocusTest, APressWhereNoControlIsGoesUnconsumed) {
  fourButtons({true, true, true, true});
  TCtrlMgr& mgr = *wnd->oCtrlMgr;
  // Click() answers whether the event was consumed. Row 8 is below the buttons on row 2; row 2,
  // column 13 is inside button 2, which starts at column 12.
  EXPECT_FALSE(mgr.Click(mouseEvent(MS_PRESSED, 8, 8, 1)));
  EXPECT_TRUE(mgr.Click(mouseEvent(MS_PRESSED, 2, 13, 1)));
  EXPECT_EQ(focused(), 2);
}

TEST_F(FocusTest, HotKeysOfEnabledAndDisabledControls) {
  struct Case {
    const char* key;
    bool consumed;
    int focus;
    std::vector<std::string> fired;
  };
  const std::vector<Case> cases = {
      {"Alt+T", true, 2, {"two"}},  // the focus moves there and the button fires
      {"Alt+H", true, 1, {}},       // disabled: swallowed, nothing happens
      {"Alt+O", true, 1, {"one"}},  // the focused button's own hot key
      {"Alt+Z", false, 1, {}},      // nobody's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    fourButtons({true, true, false, true});
    // IsHotKey() is asked first because KeyPressed() may move the focus. Both have to give the
    // same answer, also for the disabled third button, whose key is consumed without effect.
    EXPECT_EQ(wnd->oCtrlMgr->IsHotKey(keyEvent(keys::fromName(c.key))), c.consumed);
    EXPECT_EQ(wnd->oCtrlMgr->KeyPressed(keyEvent(keys::fromName(c.key))), c.consumed);
    EXPECT_EQ(focused(), c.focus);
    EXPECT_TRUE(log.empty()) << "an action ran inside the key's handling";
    // The key's handling merely posts the action. It shows up in the log once the loop has had its
    // turn.
    settle();
    EXPECT_EQ(log, c.fired);
  }
}

TEST_F(FocusTest, CtrlEnterFiresTheDefaultButtonOnce) {
  fourButtons({true, true, true, true}, 3);
  press("Ctrl+Enter");
  EXPECT_EQ(focused(), 3);
  EXPECT_EQ(log, std::vector<std::string>{"three"});

  fourButtons({true, true, true, true});
  // Without a default button the key is still consumed, yet the focus stays on 1 and nothing
  // fires.
  EXPECT_TRUE(wnd->oCtrlMgr->KeyPressed(keyEvent(keys::kCtrlEnter)));
  press("Ctrl+Enter");
  EXPECT_EQ(focused(), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(FocusTest, TheLaterOfTwoDefaultControlsIsTheDefault) {
  fourButtons({true, true, true, true}, 2);
  // This button joins as the fifth control after the four, so nDefault has to be 5 rather than the
  // 2 asked for above.
  TButton::New({.nRow = 6, .nCol = 2, .cPrompt = "&Last", .bAction = logs("last"), .lDefault = true});
  EXPECT_EQ(wnd->oCtrlMgr->nDefault, 5);
}

// A check box whose post-validation fails holds the focus against keys,
// clicks and hot keys; only a control that may take the focus by force
// gets it.
TEST_F(FocusTest, AFailingPostValidationBlocksAllButForceFocusControls) {
  const auto valid = std::make_shared<bool>(true);
  makeWindow();
  const auto a = get::bindNew("lA", false), b = get::bindNew("lB", false);
  TCheck::New({.nRow = 1, .nCol = 1, .oGet = a.get, .cPrompt = "&Alpha", .bValid = answers(valid)});
  TCheck::New({.nRow = 3, .nCol = 1, .oGet = b.get, .cPrompt = "&Beta"});
  TButton::New({.nRow = 6, .nCol = 1, .cPrompt = "&Cancel", .bAction = logs("cancel"), .lForceFocus = true});
  openAndRun();

  struct Case {
    std::string what;
    std::function<void()> act;
    int focus;
    std::vector<std::string> fired;
  };
  // Both points are inside their controls: Beta starts at row 3, column 1, and Cancel at row 6,
  // column 1.
  const auto [betaRow, betaCol] = screenOf(3, 3);
  const auto [cancelRow, cancelCol] = screenOf(6, 2);
  // From control 1, Tab heads for Beta and is held back, while Shift+Tab wraps to Cancel, the
  // third control, which takes the focus by force. Reaching it by Shift+Tab fires nothing; a click
  // or its hot key also runs its action.
  const std::vector<Case> cases = {
      {"Tab", [&] { press("Tab"); }, 1, {}},
      {"Shift+Tab towards force focus", [&] { press("Shift+Tab"); }, 3, {}},
      {"hot key", [&] { press("Alt+B"); }, 1, {}},
      {"click", [&, row = betaRow, col = betaCol] { clickAt(row, col); }, 1, {}},
      {"Validate", [&] { EXPECT_FALSE(wnd->oCtrlMgr->Validate()); }, 1, {}},
      {"click on force focus", [&, row = cancelRow, col = cancelCol] { clickAt(row, col); }, 3, {"cancel"}},
      {"hot key of force focus", [&] { press("Alt+C"); }, 3, {"cancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *valid = true;
    // The flag is true while the focus is put back on Alpha and turns false afterwards. Each case
    // thus starts on a control that refuses to be left, wherever the case before ended.
    wnd->oCtrlMgr->ChangeFocus(1);
    *valid = false;
    log.clear();
    c.act();
    EXPECT_EQ(focused(), c.focus);
    EXPECT_FALSE(b.variable->asLogical()) << "the press reached the check box";
    EXPECT_EQ(log, c.fired);
  }
}

TEST_F(FocusTest, ValidateFocusesTheFirstControlThatFails) {
  const auto firstValid = std::make_shared<bool>(true), secondValid = std::make_shared<bool>(false);
  makeWindow();
  TCheck::New(
      {.nRow = 1, .nCol = 1, .oGet = get::bindNew("lA", false).get, .cPrompt = "A", .bValid = answers(firstValid)});
  TCheck::New(
      {.nRow = 2, .nCol = 1, .oGet = get::bindNew("lB", false).get, .cPrompt = "B", .bValid = answers(secondValid)});
  openAndRun();
  EXPECT_EQ(focused(), 1);
  // The focus is on the first control, which passes, so Validate() must look beyond the focused
  // one. It returns false and moves the focus to the second.
  EXPECT_FALSE(wnd->oCtrlMgr->Validate());
  EXPECT_EQ(focused(), 2);
  *secondValid = true;
  EXPECT_TRUE(wnd->oCtrlMgr->Validate());
}

}  // namespace
}  // namespace orb
