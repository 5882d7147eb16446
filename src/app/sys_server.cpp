// The server's windows: registration, focus changes, cycling, and posting.
#include "orbel/app/sys_server.hpp"

#include <algorithm>

#include "engine/registry.hpp"
#include "engine/repaint.hpp"
#include "orbel/app/event.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb {

void TSysServer::Init() {
  aWnd_.clear();
  wndFocused_ = nullptr;
  queue_.clear();
  backProcs_.clear();
  timers_.clear();
  suspended_ = {};
  VWINIT();
}

WindowPtr TSysServer::findWindow(int handle) const {
  const auto it = std::find_if(aWnd_.begin(), aWnd_.end(), [&](const WindowPtr& w) { return w->nHandle() == handle; });
  return it == aWnd_.end() ? nullptr : *it;
}

void TSysServer::sendSelf(const WindowPtr& w, int code) {
  w->Message(makeEvent(event_type::kWindow, windowValue(w), code));
}

// The window that just got the focus is told so; if it did not take it
// itself, it is given it.
void TSysServer::focusNew(const WindowPtr& w) {
  sendSelf(w, WND_SELECT_WND);
  if (!w->lFocused()) w->SetFocus(true);
}

void TSysServer::Register(const WindowPtr& oWnd) {
  if (!oWnd || windowValue(oWnd).isNil()) {
    rt::argumentError("REGISTER", {windowValue(oWnd)});
    return;
  }
  if (!findWindow(oWnd->nHandle())) aWnd_.push_back(oWnd);
}

void TSysServer::DeRegister(const WindowPtr& oWnd) {
  if (!oWnd) {
    rt::argumentError("DEREGISTER", {});
    return;
  }
  const int handle = oWnd->nHandle();
  if (!findWindow(handle)) return;
  if (wndFocused_ && wndFocused_->nHandle() == handle) {
    const int next = VWBROTHER(0);
    if (const WindowPtr w = next != handle ? findWindow(next) : nullptr) {
      wndFocused_ = w;
      VWSELECT(next);
      focusNew(w);
    }
  }
  std::erase_if(aWnd_, [&](const WindowPtr& w) { return w->nHandle() == handle; });
  VWDEL(handle);
}

bool TSysServer::SelectWnd(int nHandle, bool lForce, std::optional<int> nDirection) {
  if (aWnd_.size() <= 1 && !lForce) return true;
  const auto it = std::find_if(aWnd_.begin(), aWnd_.end(), [&](const WindowPtr& w) {
    return w->nHandle() == nHandle && w->nStatus() != WindowStatus::kClosed;
  });
  if (it == aWnd_.end()) return false;
  const WindowPtr wnd = *it;
  WindowPtr sentDown;  // cycling backwards sends the old window to the bottom
  bool changed = false;
  if (wnd != wndFocused_) {
    if (wndFocused_) {
      sendSelf(wndFocused_, WND_DESELECT_WND);
      if (wndFocused_->lFocused()) return false;
      if (nDirection == 0) sentDown = wndFocused_;
    }
    wndFocused_ = wnd;
    changed = true;
  }
  if (!nDirection) VWSELECT(nHandle);
  else if (changed) VWSELBTHR(*nDirection);
  focusNew(wndFocused_);
  if (sentDown && sentDown->nStatus() != WindowStatus::kClosed)
    VWREPAREA(sentDown->wTop(), sentDown->wLeft(), sentDown->wBottom(), sentDown->wRight());
  return changed;
}

void TSysServer::SelectBrother(int nDirection) {
  if (!wndFocused_ || wndFocused_->lModal()) return;
  const int next = VWBROTHER(nDirection);
  if (next != wndFocused_->nHandle()) SelectWnd(next, false, nDirection);
}

void TSysServer::Message(const rt::Array& aEvent) {
  if (!aEvent || !isEventRecord(rt::Value(aEvent))) {
    rt::argumentError("MESSAGE", {rt::Value(aEvent)});
    return;
  }
  queue_.push_back(rt::aclone(aEvent));
}

WindowPtr TSysServer::targetWindow(const rt::Array& e, const char* operation) const {
  WindowPtr w = windowOf(eventTarget(e));
  if (!w) rt::argumentError(operation, {rt::Value(e)});
  return w;
}

}  // namespace orb
