// The server's loops: the main loop and nested modal loops share one turn:
// run the work other threads posted, read input when nothing is queued,
// route the oldest record to its window, run due timers on a turn without
// one, then the background procedures; a turn that found nothing waits for
// host input, no longer than the next piece of work is due.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/registry.hpp"
#include "orbel/app/event.hpp"
#include "orbel/app/loop_post.hpp"
#include "orbel/app/sys_server.hpp"
#include "orbel/input/mouse.hpp"
#include "platform/display/display.hpp"
#include "platform/machine/clock.hpp"
#include "platform/machine/machine.hpp"
#include "platform/rt/time.hpp"
#include "platform/screen/keyboard.hpp"

namespace orb {

namespace {

// One clock tick: how often an idle loop turns while something runs in the
// background or a mouse button is held (the held button repeats).
const int kTickMs = static_cast<int>(std::ceil(1000.0 / machine::Clock::kTicksPerSecond));

bool buttonHeld() { return MBUTTON() > 0; }

// A queued plain move yields no event; the records behind it must not wait
// for the next host input.
// A held button repeats on every read: the loop takes one repeat a clock
// tick, so that a held arrow moves at a pace a person can follow.
rt::Value nextMouseEvent(int32_t& lastRepeatTick) {
  rt::Value event = MREADEVENT();
  while (event.isNil() && MQUEUED() > 0) event = MREADEVENT();
  if (event.isArray() && rt::aget(event.asArray(), 5).asNumber() == MS_HELD) {
    const auto now = static_cast<int32_t>(machine::pc().clock().ticks());
    if (now == lastRepeatTick) return {};
    lastRepeatTick = now;
  }
  return event;
}

}  // namespace

void TSysServer::Activate(const WindowPtr& oWnd) {
  if (status_ == kRunning) return;
  const auto keepAlive = self();  // a handler may let go of the application
  if (status_ != kResumed) wndFocused_ = oWnd ? oWnd : aWnd_.empty() ? nullptr : aWnd_.front();
  if (wndFocused_) SelectWnd(wndFocused_->nHandle(), true);
  status_ = kRunning;
  MCLEAREVTQ();  // clicks made while the program started
  while (status_ == kRunning && !aWnd_.empty()) {
    const std::optional<rt::Array> e = nextRecord();
    if (e && !aimMain(*e)) continue;  // a press on the bare desktop
    if (e) deliver(*e, false);
    else if (!timers_.empty()) runTimers();
    runBackground(e ? rt::Value(*e) : rt::Value());
    if (!e) paceIdleTurn(true);
  }
  if (aWnd_.empty()) status_ = kEnded;
}

void TSysServer::BeginModal(bool lRunBack) {
  const auto keepAlive = self();
  const int level = ++modalLevel_;
  if (status_ != kRunning && !aWnd_.empty()) {
    wndFocused_ = aWnd_.back();
    wndFocused_->SetFocus(true);
  }
  while (modalLevel_ == level && !aWnd_.empty()) {
    const std::optional<rt::Array> e = nextRecord();
    if (e) {
      aimModal(*e);
      deliver(*e, true);
    } else if (lRunBack && !timers_.empty()) {
      runTimers();
    }
    if (lRunBack) runBackground(e ? rt::Value(*e) : rt::Value());
    if (!e) paceIdleTurn(lRunBack);
  }
  if (aWnd_.empty() && modalLevel_ > 0) --modalLevel_;
}

int TSysServer::EndModal() { return modalLevel_--; }

std::optional<rt::Array> TSysServer::nextRecord() {
  ranPosted_ = runPostedWork() > 0;
  display::poll();
  if (queue_.empty()) captureInput();
  if (queue_.empty()) return std::nullopt;
  rt::Array e = queue_.front();
  queue_.pop_front();
  return e;
}

// At most one key, then at most one mouse record, a turn.
void TSysServer::captureInput() {
  if (screen::nextKey() != 0) {
    queue_.push_back(makeEvent(event_type::kKey, {}, KEYPRESSED, screen::inkey()));
    if (screen::lastKeyPasted()) markPasted(queue_.back());
  }
  const rt::Value mouse = nextMouseEvent(lastRepeatTick_);
  if (!mouse.isArray()) return;
  const rt::Array& m = mouse.asArray();
  queue_.push_back(makeEvent(event_type::kMouse, {}, static_cast<int>((*m)[4].asNumber()),
                             rt::makeArray({(*m)[0], (*m)[1], (*m)[2], (*m)[3]})));
}

// Keys and mouse records go to the focused window; a press on another
// window moves the focus there first. False: the record is dropped.
bool TSysServer::aimMain(const rt::Array& e) {
  const int type = eventType(e);
  if (type != event_type::kKey && type != event_type::kMouse) return true;
  if (type == event_type::kMouse && eventCode(e) == MS_PRESSED && !aimPress(e)) return false;
  setEventTarget(e, windowValue(wndFocused_));
  return true;
}

// While the focused window is modal a press elsewhere only sounds a tone; a
// press on the desktop goes nowhere.
bool TSysServer::aimPress(const rt::Array& e) {
  int row = 0, col = 0;
  if (!mouseCell(e, row, col)) return false;
  const int handle = VWOVERWHO(row, col);
  if (wndFocused_ && handle == wndFocused_->nHandle()) return true;
  if (wndFocused_ && wndFocused_->lModal()) {
    setEventType(e, event_type::kWindow);
    setEventCode(e, WND_CLICKOUT_TONE);
    return true;
  }
  if (handle == 0) return false;
  SelectWnd(handle);
  return true;
}

// In a modal loop the focus never moves by mouse.
void TSysServer::aimModal(const rt::Array& e) {
  const int type = eventType(e);
  if (type != event_type::kKey && type != event_type::kMouse) return;
  setEventTarget(e, windowValue(wndFocused_));
  int row = 0, col = 0;
  if (type == event_type::kMouse && eventCode(e) == MS_PRESSED && mouseCell(e, row, col) &&
      (!wndFocused_ || VWOVERWHO(row, col) != wndFocused_->nHandle())) {
    setEventType(e, event_type::kWindow);
    setEventCode(e, WND_CLICKOUT_TONE);
  }
}

// The target window carries the record out; what it did not handle may be a
// special key, which becomes a window message (sent to it again) or a
// server message.
void TSysServer::deliver(const rt::Array& e, bool specialKeysForKeysOnly) {
  if (eventType(e) == event_type::kServer) return serverMessage(e);
  const WindowPtr target = windowOf(eventTarget(e));
  if (!target) {
    if (eventType(e) == event_type::kWindow) targetWindow(e, "MESSAGE");  // reports the missing window
    return;
  }
  if (target->Message(e) || isPasted(e)) return;
  if (specialKeysForKeysOnly && eventType(e) != event_type::kKey) return;
  if (!specialKey(e)) return;
  if (eventType(e) == event_type::kServer) return serverMessage(e);
  if (const WindowPtr again = windowOf(eventTarget(e))) again->Message(e);
}

void TSysServer::runBackground(const rt::Value& current) {
  backWork_ = false;
  // A procedure may add or delete procedures, itself included.
  for (size_t i = 0; i < backProcs_.size(); ++i) {
    const rt::Value block = backProcs_[i].block;
    rt::eval(block, {current});
  }
}

// Nothing queued, no key waiting and the loop still on: wait for input. A
// turn that ran posted work does not wait: the loop may have been ended by it.
bool TSysServer::workPending() const { return ranPosted_ || !queue_.empty() || screen::nextKey() != 0; }

void TSysServer::paceIdleTurn(bool runBack) {
  if (workPending() || (runBack && backWork_)) return;
  display::idleWait(idleWaitMs(runBack));
}

// Until input (-1) while nothing can happen in between; no longer than to
// the next timer; a tick while background procedures that are not quiet run
// or a button is held.
int TSysServer::idleWaitMs(bool runBack) const {
  int wait = -1;
  if (runBack && !timers_.empty()) {
    double soonest = timers_.front().due;
    for (const TimerProc& t : timers_) soonest = std::min(soonest, t.due);
    wait = static_cast<int>(std::clamp(std::ceil((soonest - rt::seconds()) * 1000.0), 0.0, double{INT_MAX}));
  }
  const bool ticking = std::any_of(backProcs_.begin(), backProcs_.end(), [](const BackProc& p) { return !p.lQuiet; });
  if (buttonHeld() || (runBack && ticking)) wait = wait < 0 ? kTickMs : std::min(wait, kTickMs);
  return wait;
}

}  // namespace orb
