// How the focus moves among a window's controls.
#include <algorithm>

#include "engine/registry.hpp"
#include "orbel/app/application.hpp"
#include "orbel/controls/control.hpp"
#include "orbel/controls/ctrl_mgr.hpp"
#include "orbel/input/mouse.hpp"
#include "orbel/objects/send.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

int TCtrlMgr::wrap(int nPos) const {
  if (nPos < 1) return count();
  if (nPos > count()) return 1;
  return nPos;
}

void TCtrlMgr::focusAt(int nPos) {
  if (const auto old = GetActive()) old->SetFocus(false);
  nFocused = nPos;
  const auto c = at(nPos);
  if (lAutoScroll)
    if (const auto w = window()) MAKEVISIBL(*c, *w);
  c->SetFocus(true);
}

bool TCtrlMgr::ChangeFocus(int nPos, std::optional<int> nStep) {
  if (aCtrl.empty()) return false;
  nPos = wrap(nPos);
  const auto focused = GetActive();
  if (!at(nPos)->lForceFocus && focused && !focused->PostValidate()) return false;
  for (int tries = 0; tries < count(); ++tries) {
    nPos = wrap(nPos);
    if (at(nPos)->PreValidate()) {
      focusAt(nPos);
      return true;
    }
    if (!nStep) return false;
    nPos += *nStep;
  }
  return false;
}

void TCtrlMgr::Initiate() {
  if (lInited) return;
  nFocused = 0;  // nothing to take the focus from: the window has just opened
  for (int i = 1; i <= count(); ++i) {
    const auto c = at(i);
    if (c->PreValidate() || c->lForceFocus) {
      focusAt(i);
      break;
    }
  }
  if (nDefault != 0 && lAutoMouse) placeMouseOnDefault();
  lInited = true;
}

void TCtrlMgr::placeMouseOnDefault() const {
  const auto w = window();
  const auto c = at(nDefault);
  if (!w || !c) return;
  const rt::Array cell = rt::makeArray({0, c->nTop, c->nLeft, 0});
  w->Rel2Abs(cell);
  const int row = static_cast<int>((*cell)[1].asNumber()) + (c->nBottom - c->nTop + 1) / 2;
  const int col = static_cast<int>((*cell)[2].asNumber()) + (c->nRight - c->nLeft + 1) / 2;
  MSETPOS(std::clamp(row, 0, MAXSCRROW()), std::clamp(col, 0, MAXSCRCOL()));
}

bool TCtrlMgr::Validate() {
  for (int i = 1; i <= count(); ++i) {
    if (!at(i)->PostValidate()) {
      ChangeFocus(i);
      return false;
    }
  }
  return true;
}

namespace {

// The browsing controls run a background procedure while their window is
// open, and a file browse holds its file open.
bool isBrowsing(const TControl& c) {
  const std::string name = c.className();
  for (const char* cls : {"TDbfBrowse", "TArrBrowse", "TFileBrowse", "TListBox", "TComboBox"})
    if (name == objects::storedName(cls)) return true;
  return false;
}

void stopBrowsing(const TControlPtr& c) {
  const rt::Value self(c);
  const rt::Value handle = objects::getVar(self, "nHandle");
  if (handle.isNumber())
    if (const auto app = APP(); app && app->oServer) app->oServer->DelBackProc(static_cast<int>(handle.asNumber()));
  objects::setVar(self, "nHandle", {});
  if (c->className() != objects::storedName("TFileBrowse")) return;
  // The browse closes its file itself when its handle is taken, so that it
  // never reads through a handle number that another file may get next.
  const objects::MethodScope scope(c.get());
  objects::setVar(self, "nFileHandle", -1);
}

}  // namespace

void TCtrlMgr::Close() {
  for (const auto& c : aCtrl)
    if (isBrowsing(*c)) stopBrowsing(c);
  if (const auto c = GetActive()) c->SetFocus(false);
  lInited = false;
}

}  // namespace orb
