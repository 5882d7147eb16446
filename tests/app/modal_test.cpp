/*
 * Drives modal loops and the ways a running server ends or is suspended, by feeding keys and
 * presses to windows and then checking focus, modal level, recorded codes and status. In ModalTest
 * a key handler usually calls BeginModal itself, so that handler stays on the stack until the
 * dialog's Esc handler closes the dialog and calls EndModal. The shared log is written on both
 * sides of that call, which shows whether the nested loop has returned. EndingTest has two plain
 * windows and ends or suspends the main loop instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.hpp"
#include "orbel/platform/machine/keycodes.hpp"

namespace orb {
namespace {

int keyOf(const rt::Array& e) { return static_cast<int>(eventData(e).asNumber()); }

class ModalTest : public AppTest {
 protected:
  void SetUp() override {
    startApp();
    main = window("main", 2, 2, 12, 40);
    main->open();
  }

  // A modal dialog that Esc closes; BeginModal runs until then.
  std::shared_ptr<TestWindow> dialog(const std::string& name, int top) {
    auto d = window(name, top, 30, top + 6, 70);
    // The handler is stored in the window it refers to, so it captures a raw pointer; a shared_ptr
    // here would make the window keep itself alive.
    d->onKey = [this, d = d.get()](const rt::Array& e) {
      // False means not handled, so the server can still apply its own meaning to keys such as
      // Alt+F6.
      if (keyOf(e) != keys::kEsc) return false;
      d->close();
      server->EndModal();
      return true;
    };
    return d;
  }

  // Keys in `main`: 'm' opens a dialog and waits in a modal loop.
  void modalOnM(std::shared_ptr<TestWindow>& d, bool runBack = true) {
    // `d` is held by reference and filled when 'm' arrives, so the caller's variable must outlive
    // the loop.
    main->onKey = [this, &d, runBack](const rt::Array& e) {
      if (keyOf(e) != 'm') return true;
      d = dialog("dialog", 10);
      d->open(true);
      log.push_back("modal");
      // Runs a whole loop inside this handler; the line after it is reached when that loop ends.
      server->BeginModal(runBack);
      log.push_back("returned");
      return true;
    };
  }

  std::shared_ptr<TestWindow> main;
  std::vector<std::string> log;
};

TEST_F(ModalTest, ModalLoopRunsUntilEndModal) {
  std::shared_ptr<TestWindow> d;
  modalOnM(d);
  activate();
  user.key("m");
  user.runUntilIdle();
  ASSERT_TRUE(d);
  EXPECT_EQ(log, std::vector<std::string>{"modal"});
  EXPECT_EQ(server->modalLevel(), 1);
  EXPECT_EQ(server->wndFocused(), d);

  main->forget();
  d->forget();
  user.key("x");
  // Row 3, column 3 lies in main (rows 2 to 12, columns 2 to 40) and outside the dialog (rows 10
  // to 16, columns 30 to 70).
  user.press(3, 3);  // on the main window: only a tone for the dialog
  user.runUntilIdle();
  EXPECT_EQ(d->codes(), (std::vector<int>{KEYPRESSED, WND_CLICKOUT_TONE}));
  EXPECT_TRUE(main->seen.empty());
  EXPECT_EQ(server->wndFocused(), d);
  user.release(3, 3);

  user.key("Esc");
  user.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"modal", "returned"}));
  EXPECT_EQ(server->modalLevel(), 0);
  EXPECT_EQ(server->wndFocused(), main);
  main->forget();
  user.key("y");
  user.runUntilIdle();
  EXPECT_EQ(main->codes(), std::vector<int>{KEYPRESSED});
}

TEST_F(ModalTest, AModalLoopKeepsItsWindowInFront) {
  std::shared_ptr<TestWindow> d;
  modalOnM(d);
  activate();
  user.key("m");
  user.runUntilIdle();
  // The dialog's handler returns false for both keys, so they do reach the server's own window
  // switching, which has to hold back.
  for (const char* key : {"Alt+F6", "Alt+Tab"}) {
    user.key(key);
    user.runUntilIdle();
    EXPECT_EQ(server->wndFocused(), d) << key;
  }
  user.press(20, 5);  // the bare desktop
  user.runUntilIdle();
  EXPECT_EQ(d->codes().back(), WND_CLICKOUT_TONE);
}

TEST_F(ModalTest, InnerEndModalReturnsToTheOuterLoop) {
  std::shared_ptr<TestWindow> outer, inner;
  modalOnM(outer);
  activate();
  user.key("m");
  user.runUntilIdle();
  ASSERT_TRUE(outer);
  // `esc` copies the old handler before the assignment replaces it, so Esc still closes the outer
  // dialog while 'n' starts a second loop within the first.
  outer->onKey = [&, esc = outer->onKey](const rt::Array& e) {
    if (keyOf(e) != 'n') return esc(e);
    inner = dialog("inner", 14);
    inner->open(true);
    server->BeginModal();
    log.push_back("inner returned");
    return true;
  };
  user.key("n");
  user.runUntilIdle();
  EXPECT_EQ(server->modalLevel(), 2);
  user.key("Esc");
  user.runUntilIdle();
  // One Esc ends the inner loop alone: the level falls from 2 to 1, and "returned" is missing
  // because main's handler still waits in the outer modal loop.
  EXPECT_EQ(log, (std::vector<std::string>{"modal", "inner returned"}));
  EXPECT_EQ(server->modalLevel(), 1);
  EXPECT_EQ(server->wndFocused(), outer);
  outer->forget();
  user.key("z");
  user.runUntilIdle();
  EXPECT_EQ(outer->codes(), std::vector<int>{KEYPRESSED});
  user.key("Esc");
  user.runUntilIdle();
  EXPECT_EQ(log.back(), "returned");
  EXPECT_EQ(server->modalLevel(), 0);
}

// EndModal is not called here: closing the only window from within the nested loop is enough to
// end both loops.
TEST_F(ModalTest, ClosingTheLastWindowEndsTheModalAndTheMainLoop) {
  main->onKey = [this](const rt::Array& e) {
    if (keyOf(e) == 'm') server->BeginModal();
    if (keyOf(e) == 'q') main->close();
    return true;
  };
  activate();
  user.key("m");
  user.runUntilIdle();
  EXPECT_EQ(server->modalLevel(), 1);
  user.key("q");
  user.runUntilIdle();
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(server->modalLevel(), 0);
  EXPECT_EQ(server->GetStatus(), TSysServer::kEnded);
}

TEST_F(ModalTest, WithoutBackgroundWorkTimersAndProceduresStandStill) {
  int back = 0, timer = 0;
  server->AddBackProc(rt::makeBlock([&](std::span<const rt::Value>) {
    ++back;
    return rt::Value();
  }));
  server->AddTimerProc(1, rt::makeBlock([&](std::span<const rt::Value>) {
                         ++timer;
                         return rt::Value();
                       }));
  std::shared_ptr<TestWindow> d;
  modalOnM(d, false);
  activate();
  user.key("m");
  user.runUntilIdle();
  const int backBefore = back;
  // A wait without a limit: the pending one-second timer does not shorten it while background work
  // is off.
  EXPECT_EQ(user.lastIdleTimeout(), -1);
  user.advanceSeconds(1.5);
  user.key("x");
  user.runUntilIdle();
  EXPECT_EQ(back, backBefore);
  EXPECT_EQ(timer, 0);
  user.key("Esc");
  user.runUntilIdle();
  // The clock moved 1.5 seconds, so the timer was already due when the modal loop ended; the main
  // loop then runs it once.
  EXPECT_EQ(timer, 1);
  EXPECT_GT(back, backBefore);
}

TEST_F(ModalTest, BeforeTheMainLoopTheLastWindowGetsTheFocus) {
  const auto d = dialog("question", 10);
  d->open(true);
  // The modal loop runs here without Activate around it, which is why the status at the end is
  // still kNeverActivated.
  user.start([&] {
    server->BeginModal();
    log.push_back("answered");
  });
  EXPECT_EQ(server->wndFocused(), d);
  EXPECT_TRUE(d->lFocused());
  user.key("Esc");
  user.runUntilIdle();
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(log, std::vector<std::string>{"answered"});
  EXPECT_EQ(server->GetStatus(), TSysServer::kNeverActivated);
}

TEST_F(ModalTest, EndModalWithoutALoopOnlyLowersTheLevel) {
  // Returns the level it found, 0, and then lowers it to -1: there is no floor at zero.
  EXPECT_EQ(server->EndModal(), 0);
  EXPECT_EQ(server->modalLevel(), -1);
}

class EndingTest : public AppTest {
 protected:
  void SetUp() override {
    startApp();
    one = window("one", 2, 2, 10, 30);
    two = window("two", 5, 20, 15, 50);
    one->open();
    two->open();
  }
  std::shared_ptr<TestWindow> one, two;
};

TEST_F(EndingTest, TerminateKillsEveryWindowAndEndsActivate) {
  activate();
  one->forget();
  two->forget();
  server->Message(makeEvent(event_type::kServer, {}, SRV_TERMINATE));
  user.runUntilIdle();
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(one->codes().back(), WND_KILL);
  EXPECT_EQ(two->codes().back(), WND_KILL);
  EXPECT_EQ(server->GetStatus(), TSysServer::kEnded);
}

TEST_F(EndingTest, ACloseBlockVetoesTerminate) {
  // True from onClose refuses the close.
  two->onClose = [] { return true; };
  activate();
  server->Terminate();
  user.runUntilIdle();
  EXPECT_FALSE(user.finished());
  // The veto does not undo what came before it: window one is already closed, and two stays as the
  // only one registered.
  EXPECT_EQ(one->nStatus(), WindowStatus::kClosed);
  EXPECT_EQ(server->aWnd().size(), 1u);
  EXPECT_EQ(server->wndFocused(), two);
}

TEST_F(EndingTest, HaltKillsWithoutAsking) {
  two->onClose = [] { return true; };
  activate();
  server->Message(makeEvent(event_type::kServer, {}, SRV_HALT));
  user.runUntilIdle();
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(two->nStatus(), WindowStatus::kClosed);
}

TEST_F(EndingTest, SuspendGivesAPlainScreenAndResumeBringsTheProgramBack) {
  one->onKey = [this](const rt::Array& e) {
    if (keyOf(e) == 's') server->Message(makeEvent(event_type::kServer, {}, SRV_SUSPEND));
    return true;
  };
  std::vector<std::string> steps;
  bool shownWhileSuspended = true, mouseWhileSuspended = true;
  user.start([&] {
    // Activate returns on a suspend as well as at the end, so the lines below see the suspended
    // screen. Resume then runs the loop again and blocks, which keeps "ended" out of the steps
    // checked later.
    server->Activate();
    steps.push_back("suspended");
    shownWhileSuspended = user.shows("inside two");
    mouseWhileSuspended = MACTIVE();
    server->Resume();
    steps.push_back("ended");
  });
  // Output now goes to window two, whose left edge is column 20; 12 columns further right is past
  // window one's right edge at 30, so the text stays visible when one is on top.
  VWSETOUT(two->nHandle());
  screen::dispOutAt(0, 12, "inside two");  // clear of window one
  ASSERT_TRUE(user.shows("inside two"));
  user.key("s");
  user.runUntilIdle();
  EXPECT_EQ(steps, std::vector<std::string>{"suspended"});
  EXPECT_FALSE(shownWhileSuspended);
  EXPECT_FALSE(mouseWhileSuspended);
  ASSERT_FALSE(user.finished());  // Resume runs the loop again
  EXPECT_EQ(server->GetStatus(), TSysServer::kRunning);
  EXPECT_TRUE(user.shows("inside two"));
  EXPECT_TRUE(MACTIVE());
  EXPECT_EQ(server->wndFocused(), one);
  one->forget();
  user.key("x");
  user.runUntilIdle();
  EXPECT_EQ(one->codes(), std::vector<int>{KEYPRESSED});
}

}  // namespace
}  // namespace orb
