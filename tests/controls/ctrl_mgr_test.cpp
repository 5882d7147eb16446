// The control manager's own services: the first focus at opening, the
// mouse on the default control, scrolling to the focused control, help
// lines, names, undo, and what closing the window stops.
#include <memory>
#include <string>
#include <vector>

#include "app/shape_table.hpp"
#include "controls_fixture.hpp"
#include "orbel/input/mouse.hpp"
#include "orbel/objects/send.hpp"
#include "orbel/platform/screen/screen.hpp"

namespace orb {
namespace {

TEST_F(ControlsTest, OpeningFocusesTheFirstControlThatMayHaveIt) {
  struct Case {
    std::vector<bool> enabled, force;
    int focus;
  };
  const std::vector<Case> cases = {
      {{true, true}, {false, false}, 1},
      {{false, true}, {false, false}, 2},
      {{false, false}, {false, true}, 2},  // disabled, but it may take the focus by force
      {{false, false}, {false, false}, 0},
  };
  keepLoopRunning();
  for (const Case& c : cases) {
    makeWindow();
    std::vector<TCheckPtr> boxes;
    for (size_t i = 0; i < c.enabled.size(); ++i)
      boxes.push_back(TCheck::New({.nRow = static_cast<int>(i),
                                   .nCol = 1,
                                   .oGet = get::bindNew("l", false).get,
                                   .cPrompt = "Box",
                                   .bWhen = c.enabled[i] ? rt::Value() : never(),
                                   .lForceFocus = c.force[i]}));
    openAndRun();
    EXPECT_EQ(focused(), c.focus);
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->lFocused, c.focus == static_cast<int>(i) + 1);
    EXPECT_EQ(wnd->oCtrlMgr->GetActive() != nullptr, c.focus != 0);
    EXPECT_TRUE(wnd->oCtrlMgr->lInited);
    wnd->Kill();
  }
}

TEST_F(ControlsTest, ReopeningStartsTheFocusAfresh) {
  const TWindowPtr reopened = makeWindow();
  const auto first = TCheck::New({.nRow = 1, .nCol = 1, .oGet = get::bindNew("a", false).get, .cPrompt = "A"});
  TCheck::New({.nRow = 2, .nCol = 1, .oGet = get::bindNew("b", false).get, .cPrompt = "B"});
  keepLoopRunning();
  wnd = reopened;
  wnd->Message(makeEvent(event_type::kWindow, wnd->value(), WND_OPEN, rt::makeArray({"", false, false, false})));
  settle();
  press("Tab");
  ASSERT_EQ(focused(), 2);
  wnd->Close();
  EXPECT_FALSE(wnd->oCtrlMgr->lInited);
  EXPECT_FALSE(wnd->oCtrlMgr->GetActive()->lFocused);
  wnd->Message(makeEvent(event_type::kWindow, wnd->value(), WND_OPEN, rt::makeArray({""})));
  settle();
  EXPECT_EQ(focused(), 1);
  EXPECT_TRUE(first->lFocused);
  EXPECT_EQ(wnd->oCtrlMgr->count(), 2);
}

TEST_F(ControlsTest, TheMouseGoesToTheDefaultControlWhenAsked) {
  makeWindow({.nTop = 2, .nLeft = 4, .nBottom = 16, .nRight = 60, .lResize = false, .lAutoMouse = true});
  TButton::New({.nRow = 2, .nCol = 2, .cPrompt = "&First"});
  TButton::New({.nRow = 6, .nCol = 10, .cPrompt = "&Default", .lDefault = true});
  open();
  const auto [row, col] = screenOf(6, 10);
  EXPECT_EQ(MROW(), row);
  EXPECT_EQ(MCOL(), col + 9 / 2);
}

// The window scrolls its image by the least amount that shows the control.
TEST_F(ControlsTest, AutoScrollBringsTheFocusedControlIntoView) {
  makeWindow({.nTop = 2,
              .nLeft = 4,
              .nBottom = 12,
              .nRight = 40,
              .nMaxHeight = 40,
              .nMaxWidth = 80,
              .lResize = true,
              .lAutoScroll = true});
  TCheck::New({.nRow = 0, .nCol = 0, .oGet = get::bindNew("a", false).get, .cPrompt = "Top"});
  TCheck::New({.nRow = 30, .nCol = 60, .oGet = get::bindNew("b", false).get, .cPrompt = "Far away"});
  openAndRun();
  const int height = wnd->ViewHeight(), width = wnd->ViewWidth();
  press("Tab");
  EXPECT_EQ(wnd->startCoor()[0], 30 - (height - 1));
  EXPECT_EQ(wnd->startCoor()[1], 60 + 4 + 8 - 1 - (width - 1));
  EXPECT_TRUE(user.shows("Far away"));
  press("Tab");
  EXPECT_EQ(wnd->startCoor()[0], 0);
  EXPECT_EQ(wnd->startCoor()[1], 0);

  wnd->Minimize();
  MAKEVISIBL(*wnd->oCtrlMgr->at(2), *wnd);
  EXPECT_EQ(wnd->startCoor()[0], 0);
}

class ManagerTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    makeWindow({.nTop = 2, .nLeft = 4, .nBottom = 16, .nRight = 60, .lResize = false, .lHelpLine = true});
    a = get::bindNew("lFirst", true);
    b = get::bindNew(" nSecond ", 2);
    first = TCheck::New({.nRow = 1, .nCol = 1, .oGet = a.get, .cPrompt = "&First", .cHelpLine = "the first"});
    second =
        TRadio::New({.nRow = 3, .nCol = 1, .oGet = b.get, .acItems = {"&One", "T&wo"}, .acHelpLines = {"one", "two"}});
    openAndRun();
  }

  get::BoundGet a, b;
  TCheckPtr first;
  TRadioPtr second;
};

TEST_F(ManagerTest, ControlsAreFoundByTheNameOfTheirVariable) {
  TCtrlMgr& m = *wnd->oCtrlMgr;
  EXPECT_EQ(m.GetCtrl("LFIRST"), first);
  EXPECT_EQ(m.GetCtrl("nsecond  "), second);
  EXPECT_EQ(m.GetCtrl("third"), nullptr);
  EXPECT_EQ(objects::send(rt::Value(wnd->oCtrlMgr), "GetCtrl", {"lfirst"}).asObject(), first);
}

TEST_F(ManagerTest, TheManagersFocusShowsTheFocusedControlsHelpLine) {
  EXPECT_EQ(wnd->cHelpLine(), "the first");
  press("Tab");
  EXPECT_EQ(wnd->cHelpLine(), "two");
  wnd->HelpLine("elsewhere");
  EXPECT_TRUE(wnd->oCtrlMgr->SetFocus(true));
  EXPECT_EQ(wnd->cHelpLine(), "two");
  EXPECT_FALSE(wnd->oCtrlMgr->SetFocus(false));
  EXPECT_FALSE(wnd->oCtrlMgr->SetFocus());

  makeWindow({.nTop = 2, .nLeft = 4, .nBottom = 16, .nRight = 60, .lResize = false, .lHelpLine = true});
  openAndRun();
  wnd->HelpLine("stale");
  wnd->oCtrlMgr->SetFocus(true);
  EXPECT_EQ(wnd->cHelpLine(), "");
  EXPECT_FALSE(wnd->oCtrlMgr->KeyPressed(keyEvent('\t')));
  EXPECT_FALSE(wnd->oCtrlMgr->Click(mouseEvent(MS_PRESSED, 1, 1, 1)));
  EXPECT_EQ(wnd->oCtrlMgr->GetActive(), nullptr);
}

TEST_F(ManagerTest, UndoRestoresEveryControlAndLeavesTheCursorAlone) {
  press(" ");
  press("Tab");
  press("Up");
  ASSERT_FALSE(a.variable->asLogical());
  ASSERT_EQ(b.variable->asNumber(), 1);
  screen::setPos(5, 7);
  screen::setCursor(2);
  wnd->oCtrlMgr->UnDo();
  EXPECT_TRUE(a.variable->asLogical());
  EXPECT_EQ(b.variable->asNumber(), 2);
  EXPECT_EQ(textAt(4, 1, 4), glyphs(shape(shape::kRadioSelected)));
  EXPECT_EQ(screen::row(), 5);
  EXPECT_EQ(screen::col(), 7);
  EXPECT_EQ(screen::setCursor(), 2);
}

// A stand-in for a browsing control: the manager knows those by their
// class name, stops their background procedure and lets go of its handle.
class TArrBrowse : public TControl {
 public:
  static const objects::Class& classInfo() {
    static const objects::Class& cls = objects::ClassBuilder<TArrBrowse>("TArrBrowse", TControl::classInfo())
                                           .var("nHandle", &TArrBrowse::nHandle)
                                           .create();
    return cls;
  }
  const objects::Class& objectClass() const override { return classInfo(); }
  rt::Value nHandle;
};

TEST_F(ManagerTest, ClosingStopsTheBackgroundWorkOfBrowsingControls) {
  const auto browse = std::make_shared<TArrBrowse>();
  browse->Init({.nTop = 8, .nLeft = 1, .nBottom = 10, .nRight = 20});
  int turns = 0;
  browse->nHandle = server->AddBackProc(rt::Value(rt::makeBlock([&](auto) {
    ++turns;
    return rt::Value();
  })));
  keepLoopRunning();  // another window: the loop goes on after the close
  TWindowPtr browsing = windowOfParent(browse->window());
  browsing->Close();
  EXPECT_TRUE(browse->nHandle.isNil());
  EXPECT_TRUE(server->abBackProc().empty());
  EXPECT_FALSE(first->lFocused);
}

}  // namespace
}  // namespace orb
