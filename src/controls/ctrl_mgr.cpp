/*
 * Keeps a window's controls in the order they were added and refers to them by position from 1,
 * with 0 for none. at() turns a position into a control, or into null when it is out of range, and
 * GetActive relies on that. lFocused tells whether the manager has the focus, nFocused which
 * control is the active one.
 */
#include "orbel/controls/ctrl_mgr.hpp"

#include "orbel/controls/control.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

std::shared_ptr<TCtrlMgr> TCtrlMgr::New(const ParentPtr& wndParent) {
  auto m = std::make_shared<TCtrlMgr>();
  m->Init(wndParent);
  return m;
}

void TCtrlMgr::Init(const ParentPtr& parent) {
  aCtrl.clear();
  lFocused = lInited = false;
  nFocused = nDefault = 0;
  lAutoScroll = lAutoMouse = false;
  wndParent = parent;
}

void TCtrlMgr::AddCtrl(const std::shared_ptr<TControl>& oCtrl, bool lDefault) {
  if (!oCtrl) return;
  aCtrl.push_back(oCtrl);
  // count() already includes the new control, so this is its position; a later default replaces an
  // earlier one.
  if (lDefault) nDefault = count();
}

std::shared_ptr<TControl> TCtrlMgr::at(int nPos) const {
  return nPos >= 1 && nPos <= count() ? aCtrl[static_cast<size_t>(nPos - 1)] : nullptr;
}

void TCtrlMgr::Display(std::optional<int> nCtrl) {
  if (nCtrl) {
    if (const auto c = at(*nCtrl)) c->Display();
    return;
  }
  for (const auto& c : aCtrl) c->Display();
}

std::shared_ptr<TControl> TCtrlMgr::GetCtrl(std::string_view cName) const {
  // Case and outer blanks do not count, and the first match wins.
  const std::string wanted = rt::upper(rt::alltrim(cName));
  for (const auto& c : aCtrl)
    if (rt::upper(rt::alltrim(c->oGet->Name)) == wanted) return c;
  return nullptr;
}

std::shared_ptr<TControl> TCtrlMgr::GetActive() const { return at(nFocused); }

bool TCtrlMgr::IsOver(const rt::Array& aEvent) const {
  for (const auto& c : aCtrl)
    if (c->IsOver(aEvent)) return true;
  return false;
}

bool TCtrlMgr::IsHotKey(const rt::Array& aEvent) const {
  for (const auto& c : aCtrl)
    if (c->IsHotKey(aEvent)) return true;
  return false;
}

bool TCtrlMgr::SetFocus(std::optional<bool> lFocus) {
  if (!lFocus) return lFocused;
  lFocused = *lFocus;
  if (lFocused) {
    if (aCtrl.empty()) {
      // With no control to supply a text, an earlier one would stay on the help line.
      if (const auto w = window()) w->HelpLine("");
    } else if (const auto c = GetActive()) {
      c->HelpLine();
    }
  }
  return lFocused;
}

void TCtrlMgr::UnDo() {
  // Redrawing can move the cursor, so its place and shape are put back afterwards.
  const int row = screen::row(), col = screen::col();
  const int shape = screen::setCursor(0);
  for (const auto& c : aCtrl) {
    c->UnDo();
    c->Display();
  }
  screen::setPos(row, col);
  screen::setCursor(shape);
}

}  // namespace orb
