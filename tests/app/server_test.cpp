/*
 * Exercises the server's event loop on overlapping windows: which one has the focus and lies on
 * top, which events a window records and in what order, and what becomes of keys, presses and
 * posted messages. Three starts a Session and opens the windows; ServerTest wraps it as a fixture,
 * while the table-driven tests build a new Session for each row so that no state carries over.
 * Tests that check event lists mostly activate first, then forget the events of starting up, feed
 * input, run until idle and compare codes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app_fixture.hpp"
#include "orbel/app/key_table.hpp"
#include "orbel/platform/machine/keycodes.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "platform/screen/keyboard.hpp"

namespace orb {
namespace {

using Codes = std::vector<int>;

// Three overlapping windows opened in this order; Activate focuses the
// first and the z-order becomes one, three, two.
struct Three {
  // Starts the app itself, so the session must not be started yet, and it must outlive this
  // object, which keeps a reference to it.
  explicit Three(Session& session) : s(session) {
    s.startApp();
    one = s.window("one", 2, 2, 10, 30);
    two = s.window("two", 5, 20, 15, 50);
    three = s.window("three", 8, 40, 18, 70);
    for (const auto& w : {one, two, three}) w->open();
  }
  void forget() const {
    for (const auto& w : {one, two, three}) w->forget();
  }
  std::string focused() const {
    const WindowPtr f = s.server->wndFocused();
    // "none" covers both no focus and a focused window that is not one of the three.
    return f == one ? "one" : f == two ? "two" : f == three ? "three" : "none";
  }
  int top() const {
    // The array needs its full size before VWORDER fills it with window handles, topmost first;
    // with no window open the result is 0.
    const rt::Array order = rt::array(VWCOUNT());
    VWORDER(order);
    return order->empty() ? 0 : static_cast<int>((*order)[0].asNumber());
  }

  Session& s;
  std::shared_ptr<TestWindow> one, two, three;
};

class ServerTest : public AppTest {
 protected:
  void openThree() {
    // Building Three starts the app and opens the windows, hence the optional: a test that wants
    // other windows skips this and calls startApp itself.
    windows.emplace(session);
    w1 = windows->one, w2 = windows->two, w3 = windows->three;
  }
  void forgetAll() const { windows->forget(); }
  std::string focusedName() const { return windows ? windows->focused() : "none"; }
  int topHandle() const { return windows->top(); }

  std::optional<Three> windows;
  std::shared_ptr<TestWindow> w1, w2, w3;
};

TEST_F(ServerTest, ActivateFocusesTheFirstWindowAndBringsItUp) {
  openThree();
  activate();
  EXPECT_EQ(server->GetStatus(), TSysServer::kRunning);
  EXPECT_EQ(focusedName(), "one");
  EXPECT_TRUE(w1->lFocused());
  // Opening before Activate leaves no codes behind; the selection is the first thing recorded.
  EXPECT_EQ(w1->codes(), Codes{WND_SELECT_WND});
  EXPECT_EQ(topHandle(), w1->nHandle());
}

TEST_F(ServerTest, KeyAndMouseArrivingTogetherAreTwoRecordsKeyFirst) {
  openThree();
  activate();
  forgetAll();
  // Both inputs are waiting before the loop gets its turn, so one turn finds a key and a press
  // together.
  user.key("a");
  user.press(3, 4);
  user.runUntilIdle();
  ASSERT_EQ(w1->seen.size(), 2u);
  EXPECT_EQ(w1->seen[0].type, event_type::kKey);
  EXPECT_EQ(w1->seen[0].code, KEYPRESSED);
  EXPECT_EQ(w1->seen[0].data.asNumber(), 'a');
  EXPECT_TRUE(w1->seen[0].targetIsSelf);
  EXPECT_EQ(w1->seen[1].type, event_type::kMouse);
  EXPECT_EQ(w1->seen[1].code, MS_PRESSED);
  // The middle two values are the row and column of the press.
  EXPECT_EQ(rt::debugString(w1->seen[1].data), rt::debugString(rt::makeArray({1, 3, 4, 1})));
  EXPECT_TRUE(w1->seen[1].targetIsSelf);
  EXPECT_TRUE(w2->seen.empty());

  user.release(3, 4);
  user.runUntilIdle();
  EXPECT_EQ(w1->codes(), (Codes{KEYPRESSED, MS_PRESSED, MS_RELEASED}));
}

TEST(Server, WherePressesGo) {
  struct Case {
    const char* name;
    int row, col;
    bool focusedModal, focusedRefuses;
    const char* focusAfter;
    Codes one, three;
  };
  const Case cases[] = {
      {"on the focused window", 3, 3, false, false, "one", {MS_PRESSED}, {}},
      {"on another window", 17, 60, false, false, "three", {WND_DESELECT_WND}, {WND_SELECT_WND, MS_PRESSED}},
      {"elsewhere while modal", 17, 60, true, false, "one", {WND_CLICKOUT_TONE}, {}},
      {"on a window whose focus refuses", 17, 60, false, true, "one", {WND_DESELECT_WND, MS_PRESSED}, {}},
      {"on the desktop", 22, 5, false, false, "one", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const Three w(s);
    int recordsSeen = 0;
    // The block is also called on idle turns, with nil as first argument; counting the others
    // gives the number of turns that carried a record.
    s.server->AddBackProc(rt::makeBlock([&](std::span<const rt::Value> args) {
      if (!rt::argAt(args, 0).isNil()) ++recordsSeen;
      return rt::Value();
    }));
    // When window one refuses, it sees the deselect, keeps the focus and gets the press itself,
    // although that fell on window three.
    w.one->refusesDeselect = c.focusedRefuses;
    w.one->setModal(c.focusedModal);
    s.activate();
    w.forget();
    // The machine's tone count keeps growing, so the difference is what this press caused.
    const int tones = s.user.machine().tones();
    s.user.press(c.row, c.col);
    s.user.runUntilIdle();
    EXPECT_EQ(w.focused(), c.focusAfter);
    EXPECT_EQ(w.one->codes(), c.one);
    EXPECT_EQ(w.three->codes(), c.three);
    EXPECT_TRUE(w.two->seen.empty());
    // Whatever the outcome, the focused window must also be the topmost one.
    EXPECT_EQ(w.top(), s.server->wndFocused()->nHandle());
    EXPECT_EQ(s.user.machine().tones() - tones, c.focusedModal ? 1 : 0);
    EXPECT_EQ(recordsSeen, c.one.empty() && c.three.empty() ? 0 : 1);  // a dropped press runs nothing
    EXPECT_TRUE(s.errors.empty());
  }
}

TEST_F(ServerTest, PostedRecordsRunAfterTheHandlerInOrderBeforeNewInput) {
  openThree();
  const rt::Array nested = rt::makeArray({"original"});
  size_t seenWhenPosted = 0;
  w1->onKey = [&](const rt::Array& e) {
    if (eventData(e).asNumber() != 'a') return true;
    // Posting copies the data deeply: `nested` is changed right after this, but the window later
    // receives "original".
    server->Message(makeEvent(event_type::kWindow, windowValue(w1), WND_NONE, rt::makeArray({1, nested})));
    server->Message(makeEvent(event_type::kWindow, windowValue(w1), WND_NONE, 2));
    (*nested)[0] = "changed after posting";
    // Still 1, the key itself: posted records are queued and do not run inside the handler that
    // posts them.
    seenWhenPosted = w1->seen.size();
    return true;
  };
  activate();
  forgetAll();
  // Both keys are fed before the loop runs, so 'b' arriving last shows that the posted records
  // went ahead of waiting input.
  user.typeText("ab");
  user.runUntilIdle();
  EXPECT_EQ(seenWhenPosted, 1u);
  ASSERT_EQ(w1->codes(), (Codes{KEYPRESSED, WND_NONE, WND_NONE, KEYPRESSED}));
  const rt::Value& first = w1->seen[1].data;
  EXPECT_EQ((*first.asArray())[1].asArray()->at(0).asString(), "original");
  EXPECT_EQ(w1->seen[2].data.asNumber(), 2);
  EXPECT_EQ(w1->seen[3].data.asNumber(), 'b');
}

TEST_F(ServerTest, PostingWhatIsNoRecordIsAnError) {
  openThree();
  // Both are refused while posting, without a running loop: the first has too few fields, the
  // second a string where the type belongs.
  server->Message(rt::makeArray({1, 2}));
  server->Message(rt::makeArray({"type", {}, 1010}));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0]->operation, "MESSAGE");
  errors.clear();
}

TEST(Server, SpecialKeysTheWindowDoesNotTake) {
  struct Case {
    const char* key;
    const char* focusAfter;
    Codes one;  // what the first (focused) window saw
    bool oneOpen;
  };
  // Z-order after Activate: one, three, two.
  const Case cases[] = {
      {"Alt+F4", "three", {KEYPRESSED, WND_CLOSE}, false},
      {"F10", "one", {KEYPRESSED, WND_TOGGLE_MENUCTRL}, true},
      {"Alt+F6", "three", {KEYPRESSED, WND_DESELECT_WND}, true},
      {"Alt+Esc", "three", {KEYPRESSED, WND_DESELECT_WND}, true},
      {"Alt+Tab", "two", {KEYPRESSED, WND_DESELECT_WND}, true},
      {"Ctrl+F6", "one", {KEYPRESSED}, true},
      {"x", "one", {KEYPRESSED}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Session s;
    const Three w(s);
    s.activate();
    w.forget();
    s.user.key(c.key);
    s.user.runUntilIdle();
    EXPECT_EQ(w.focused(), c.focusAfter);
    // The window is offered the key first in each row; the server's own action, if there is one,
    // adds the second code.
    EXPECT_EQ(w.one->codes(), c.one);
    EXPECT_EQ(w.one->nStatus() != WindowStatus::kClosed, c.oneOpen);
    EXPECT_EQ(w.top(), s.server->wndFocused()->nHandle());
    EXPECT_TRUE(s.errors.empty());
  }
}

TEST_F(ServerTest, CyclingGoesThroughEveryWindowAndBack) {
  openThree();
  activate();
  std::vector<std::string> order;
  // Alt+F6 moves the front window to the back: one, three, two becomes three, two, one, then two,
  // one, three, then the first order again. Alt+Tab takes the last in the order, here two.
  for (int i = 0; i < 3; ++i) {
    user.key("Alt+F6");
    user.runUntilIdle();
    order.push_back(focusedName());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"three", "two", "one"}));
  user.key("Alt+Tab");
  user.runUntilIdle();
  EXPECT_EQ(focusedName(), "two");
}

TEST_F(ServerTest, NoCyclingWithOneWindowOrAModalOne) {
  startApp();
  const auto one = window("one", 2, 2, 10, 30);
  one->open();
  activate();
  for (const char* key : {"Alt+F6", "Alt+Tab"}) {
    user.key(key);
    user.runUntilIdle();
    EXPECT_EQ(server->wndFocused(), one) << key;
  }
  const auto dialog = window("dialog", 5, 20, 15, 50);
  dialog->open(true);
  // Opening a modal window while the loop is active moves the focus at once, with no turn of the
  // loop in between.
  ASSERT_EQ(server->wndFocused(), dialog);
  for (const char* key : {"Alt+F6", "Alt+Tab"}) {
    user.key(key);
    user.runUntilIdle();
    EXPECT_EQ(server->wndFocused(), dialog) << key;
  }
}

TEST_F(ServerTest, HandledKeysAndTheKeyTableDecideWhatIsSpecial) {
  openThree();
  // True for Alt+F4 marks it as handled, so the server does not close the window.
  w1->onKey = [](const rt::Array& e) { return eventData(e).asNumber() == keys::altFn(4); };
  // Returns the keys the role had and replaces the whole list, so Alt+Esc, which switched windows
  // by default, no longer does.
  EXPECT_EQ(app->SetOBKey(key_role::kNextWindow, std::vector<int>{keys::altFn(6)}), (std::vector<int>{-35, 257}));
  activate();
  for (const char* key : {"Alt+F4", "Alt+Esc"}) user.key(key);
  user.runUntilIdle();
  EXPECT_EQ(focusedName(), "one");
  EXPECT_EQ(w1->nStatus(), WindowStatus::kNormal);
}

TEST_F(ServerTest, HotKeyBlocksGetUnhandledKeys) {
  openThree();
  rt::Value got;
  const int key = keys::fn(5);
  screen::setKey(key, rt::Value(rt::makeBlock([&](std::span<const rt::Value> args) {
                   got = rt::argAt(args, 0);
                   return rt::Value();
                 })));
  activate();
  forgetAll();
  user.key("F5");
  user.runUntilIdle();
  // The key table outlives the test and the block refers to the local `got`, so the entry is
  // removed before an ASSERT could leave the function early.
  screen::setKey(key, rt::Value());
  ASSERT_TRUE(got.isArray());
  EXPECT_EQ(eventCode(got.asArray()), KEYPRESSED);
  EXPECT_EQ(eventData(got.asArray()).asNumber(), key);
  EXPECT_EQ(w1->codes(), (Codes{KEYPRESSED, KEYPRESSED}));  // offered again after the block
}

TEST_F(ServerTest, ServerMessagesPosted) {
  openThree();
  activate();
  forgetAll();
  // For server messages the target field names the window to act on, not a receiver.
  server->Message(makeEvent(event_type::kServer, windowValue(w2), SRV_WND_SELECT));
  user.runUntilIdle();
  EXPECT_EQ(focusedName(), "two");

  server->Message(makeEvent(event_type::kServer, windowValue(w2), SRV_WND_DEREGISTER));
  user.runUntilIdle();
  EXPECT_EQ(server->aWnd().size(), 2u);
  // Window two had the focus when it was taken out of the registry, so the focus has to move to
  // another one.
  EXPECT_NE(focusedName(), "two");

  server->Message(makeEvent(event_type::kServer, windowValue(w2), SRV_WND_REGISTER));
  server->Message(makeEvent(event_type::kServer, {}, 1599));  // unknown: ignored
  user.runUntilIdle();
  EXPECT_EQ(server->aWnd().size(), 3u);
  EXPECT_TRUE(errors.empty());

  // Without a target there is nothing to select; the error appears when the loop runs the message.
  server->Message(makeEvent(event_type::kServer, {}, SRV_WND_SELECT));
  user.runUntilIdle();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->operation, "SERVERMSG");
  errors.clear();
}

TEST_F(ServerTest, RegisteringTwiceKeepsOneEntry) {
  openThree();
  server->Register(w2);
  EXPECT_EQ(server->aWnd().size(), 3u);
  // No window has handle 99: the answer is false and no focus change is attempted on the caller's
  // behalf.
  EXPECT_FALSE(server->SelectWnd(99));
}

TEST_F(ServerTest, ClosingTheFocusedWindowFocusesTheNextInTheRegistry) {
  openThree();
  activate();
  user.key("Alt+F6");  // one, three, two -> three, two, one
  user.runUntilIdle();
  ASSERT_EQ(focusedName(), "three");
  w3->close();
  // No turn of the loop is needed: close itself hands on the focus, raises the next window and
  // removes its own.
  EXPECT_EQ(focusedName(), "two");
  EXPECT_EQ(topHandle(), w2->nHandle());
  EXPECT_EQ(VWCOUNT(), 2);
}

TEST_F(ServerTest, TheLoopEndsWhenTheLastWindowCloses) {
  openThree();
  activate();
  // The keys are queued together; each closes the window that has the focus by then, since closing
  // one passes the focus on.
  for (int i = 0; i < 3; ++i) user.key("Alt+F4");
  user.runUntilIdle();
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(server->GetStatus(), TSysServer::kEnded);
  EXPECT_TRUE(server->aWnd().empty());
}

TEST_F(ServerTest, ActivateWhileRunningReturnsAtOnce) {
  openThree();
  bool returned = false;
  w1->onKey = [&](const rt::Array&) {
    // Were this to start a second loop, the handler would still be waiting in it when the input
    // runs out, and `returned` would stay false.
    server->Activate();
    returned = true;
    return true;
  };
  activate();
  user.key("a");
  user.runUntilIdle();
  EXPECT_TRUE(returned);
  EXPECT_EQ(server->GetStatus(), TSysServer::kRunning);
}

TEST_F(ServerTest, IdleWaitsUntilInputWhenNothingRuns) {
  openThree();
  activate();
  // -1 is a wait without a time limit. Holding the button makes it finite, so that the loop wakes
  // to repeat the press, and the release brings -1 back.
  EXPECT_EQ(user.lastIdleTimeout(), -1);
  user.press(3, 3);
  user.runUntilIdle();
  EXPECT_GT(user.lastIdleTimeout(), 0);  // a held button repeats
  user.release(3, 3);
  user.runUntilIdle();
  EXPECT_EQ(user.lastIdleTimeout(), -1);
}

}  // namespace
}  // namespace orb
