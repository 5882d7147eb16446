// Leaving the loop: suspending it for another program and resuming it,
// ending it politely or at once.
#include "engine/registry.hpp"
#include "engine/repaint.hpp"
#include "orbel/app/application.hpp"
#include "orbel/app/event.hpp"
#include "orbel/app/sys_server.hpp"
#include "orbel/input/mouse.hpp"
#include "orbel/platform/screen/screen.hpp"

namespace orb {

void TSysServer::Suspend() {
  if (status_ == kSuspended) return;
  status_ = kSuspended;
  VONOFF(false);
  const int lastRow = screen::maxRow(), lastCol = screen::maxCol();
  suspended_.screen = screen::saveScreen(0, 0, lastRow, lastCol);
  suspended_.rows = lastRow + 1;
  suspended_.cols = lastCol + 1;
  suspended_.mouse = MSTATUS();
  suspended_.pointerVisible = MCURSOR(false);
  if (const auto app = APP()) {
    suspended_.mouseMode = app->nMouseMode();
    app->SetMouse(0);
    app->SetVideoMode(25, 80);
  }
}

void TSysServer::Resume() {
  if (status_ != kSuspended) return;
  screen::restScreen(0, 0, suspended_.rows - 1, suspended_.cols - 1, suspended_.screen);
  status_ = kResumed;
  VONOFF(true);
  if (const auto app = APP()) {
    app->SetVideoMode(suspended_.rows, suspended_.cols);
    app->SetMouse(suspended_.mouseMode);
  }
  if (const rt::Array& m = suspended_.mouse; m && m->size() >= 2 && (*m)[0].isNumber() && (*m)[1].isNumber())
    MSETPOS(static_cast<int>((*m)[0].asNumber()), static_cast<int>((*m)[1].asNumber()));
  MCURSOR(suspended_.pointerVisible);
  screen::setCursor(screen::setCursor());
  VWREPAREA(0, 0, MAXSCRROW(), MAXSCRCOL());  // the mode set blanked what was restored
  Activate();
}

void TSysServer::Terminate() {
  for (const WindowPtr& w : std::vector<WindowPtr>(aWnd_))
    Message(makeEvent(event_type::kWindow, windowValue(w), WND_KILL));
}

// Each kill takes its window out of aWnd.
void TSysServer::Halt() {
  for (const WindowPtr& w : std::vector<WindowPtr>(aWnd_)) w->Kill();
}

}  // namespace orb
