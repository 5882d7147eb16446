// Completing the display between events, and following the window's size.
#include "browse/screen_output.hpp"
#include "orbel/app/application.hpp"
#include "orbel/app/event.hpp"
#include "orbel/app/sys_server.hpp"
#include "orbel/browse/vbrowse.hpp"
#include "orbel/objects/objects.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "orbel/views/parent_window.hpp"

namespace orb {

bool TVBrowse::Stabilize() {
  if (nHandle.isNil()) {
    const auto app = APP();
    if (app && app->oServer) {
      const std::weak_ptr<TVBrowse> me = std::static_pointer_cast<TVBrowse>(self());
      nHandle = app->oServer->AddBackProc(
          rt::Value(rt::makeBlock([me](std::span<const rt::Value>) {
            if (const auto b = me.lock()) BACKSTABIL(*b);
            return rt::Value();
          })),
          true);  // quiet: a browse changes only through events, and asks for turns while it draws
    }
  } else {
    BACKSTABIL(*this);
  }
  return oBrw->stable();
}

void TVBrowse::refreshBars() {
  if (lFullWnd) {
    const auto w = window();
    if (!w) return;
    browse::OutputTo frame(w->nHandle(), true);
    if (const auto v = verticalBar()) v->Refresh();
    if (const auto h = horizontalBar()) h->Refresh();
    return;
  }
  if (sbVert) sbVert->Refresh();
  if (sbHorz) sbHorz->Refresh();
}

void BACKSTABIL(TVBrowse& oBrw) {
  tbrowse::Browse& e = *oBrw.oBrw;
  const auto w = oBrw.window();
  // A closed window is no output: another window would get the rows.
  if (e.stable() || !w || w->nStatus() == WindowStatus::kClosed) return;
  browse::OutputTo out(w->nHandle());
  const int row = screen::row(), col = screen::col();
  const int shape = screen::setCursor(0);
  const bool stable = e.stabilize() || e.stabilize();
  if (stable) {
    e.hilite();
    oBrw.refreshBars();
    oBrw.postAction();
  } else if (const auto app = APP(); app && app->oServer) {
    app->oServer->wantTurn();  // the rest of the rows without waiting a tick each
  }
  screen::setPos(row, col);
  screen::setCursor(shape);
}

bool RESIZEBRW(TVBrowse& oBrw, const rt::Array& aEvent) {
  const auto w = oBrw.window();
  if (!w || w->nStatus() == WindowStatus::kMinimized) return false;
  const int code = eventCode(aEvent);
  if (code != WND_RESIZE && code != WND_MAXIMIZE && code != WND_RESTORE && code != WND_SIZE && code != WND_OPEN)
    return false;
  browse::OutputTo out(w->nHandle());
  const int bottom = std::max(0, w->ViewHeight() - (oBrw.lStatLine() ? 2 : 1));
  const rt::Value maxWidth = objects::getVar(w->value(), "nMaxWidth");
  const int width = oBrw.lWndScroll() && maxWidth.isNumber() ? static_cast<int>(maxWidth.asNumber()) : w->ViewWidth();
  oBrw.oBrw->setRect(0, 0, bottom, width - 1);
  if (oBrw.lStatLine())
    screen::dispOutAt(bottom + 1, 0, std::string(static_cast<size_t>(std::max(0, width)), ' '),
                      static_cast<uint8_t>(w->color(wnd_colour::kClient)));
  oBrw.oBrw->invalidate();
  // The first call only registers the stabiliser; each later one draws.
  for (int guard = oBrw.oBrw->rowCount() + 3; !oBrw.Stabilize() && guard > 0; --guard) {
  }
  return true;
}

}  // namespace orb
