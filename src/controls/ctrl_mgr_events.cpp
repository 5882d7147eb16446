// The keys and mouse events a window passes to its control manager.
#include <algorithm>

#include "orbel/app/application.hpp"
#include "orbel/app/event.hpp"
#include "orbel/controls/control.hpp"
#include "orbel/controls/ctrl_mgr.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

namespace {

// The control's filter consumes the event.
bool filtered(const TControl& c, const rt::Array& aEvent) {
  return !c.bFilter.isNil() && rt::isTrue(rt::eval(c.bFilter, {rt::Value(aEvent)}));
}

bool keyOfRole(int role, int key) {
  const auto app = APP();
  if (!app || role < 1 || role > static_cast<int>(app->aKey.size())) return false;
  const std::vector<int>& keys = app->aKey[static_cast<size_t>(role - 1)];
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

bool TCtrlMgr::KeyPressed(const rt::Array& aEvent) {
  if (aCtrl.empty()) return false;
  const auto c = GetActive();
  if (isPasted(aEvent)) return c && c->takesText() && (filtered(*c, aEvent) || c->KeyPressed(aEvent));
  if (c) {
    if (filtered(*c, aEvent)) return true;
    if (c->KeyPressed(aEvent)) return true;
  }
  const int key = eventKey(aEvent);
  return keyCommand(key) || hotKey(aEvent);
}

// The manager's own keys; each is consumed whatever it achieves.
bool TCtrlMgr::keyCommand(int key) {
  if (keyOfRole(key_role::kNextControl, key)) {
    ChangeFocus(nFocused + 1, 1);
  } else if (keyOfRole(key_role::kPreviousControl, key)) {
    ChangeFocus(nFocused - 1, -1);
  } else if (keyOfRole(key_role::kUndo, key)) {
    if (const auto c = GetActive()) {
      c->UnDo();
      c->Display();
    }
  } else if (keyOfRole(key_role::kFireDefault, key)) {
    if (nDefault != 0 && ChangeFocus(nDefault)) at(nDefault)->postAction();
  } else {
    return false;
  }
  return true;
}

// A control's hot key moves the focus there and hands it the key; a
// control that refuses the focus still swallows its hot key.
bool TCtrlMgr::hotKey(const rt::Array& aEvent) {
  for (int i = 1; i <= count(); ++i) {
    if (!at(i)->IsHotKey(aEvent)) continue;
    if (ChangeFocus(i)) at(i)->KeyPressed(aEvent);
    return true;
  }
  return false;
}

bool TCtrlMgr::Click(const rt::Array& aEvent) {
  if (aCtrl.empty()) return false;
  auto focused = GetActive();
  if (eventCode(aEvent) == MS_PRESSED && !(focused && focused->IsOver(aEvent))) {
    const auto hit = std::find_if(aCtrl.begin(), aCtrl.end(), [&](const TControlPtr& c) { return c->IsOver(aEvent); });
    if (hit == aCtrl.end()) return false;
    if (!ChangeFocus(static_cast<int>(hit - aCtrl.begin()) + 1)) return true;
    focused = GetActive();
  }
  // Without a focused control there is nobody to give the event to.
  if (!focused) return false;
  if (filtered(*focused, aEvent)) return true;
  focused->Click(aEvent);
  return true;
}

}  // namespace orb
