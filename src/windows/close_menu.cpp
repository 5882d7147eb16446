// The close menu every window carries: the close box in the frame's
// top-left corner, whose pull-down holds the window commands, and its
// handling while the window is an icon (where no menu bar takes the keys).
#include <array>
#include <functional>

#include "app/colour_table.hpp"
#include "app/shape_table.hpp"
#include "orbel/app/application.hpp"
#include "orbel/app/event.hpp"
#include "orbel/controls/item.hpp"
#include "orbel/menus/item_menu.hpp"
#include "orbel/menus/menu_mgr.hpp"
#include "orbel/platform/machine/keycodes.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/windows/window.hpp"
#include "windows/window_frame.hpp"

namespace orb {

namespace {

constexpr int kAltEnter = keys::kAltEnter;

using WindowTest = std::function<bool(const TWindow&)>;

// Blocks get the window as their argument; they hold nothing of it.
rt::Value windowBlock(std::function<rt::Value(TWindow&)> f) {
  return rt::makeBlock([f = std::move(f)](std::span<const rt::Value> args) -> rt::Value {
    const TWindowPtr w = windowOfValue(rt::argAt(args, 0));
    return w ? f(*w) : rt::Value();
  });
}

// The command runs after the menu has closed.
rt::Value postBlock(int code) {
  return windowBlock([code](TWindow& w) {
    if (const auto app = APP()) app->oServer->Message(makeEvent(event_type::kWindow, w.value(), code));
    return rt::Value();
  });
}

rt::Value enabledWhen(WindowTest test) {
  return windowBlock([test = std::move(test)](TWindow& w) { return rt::Value(test(w)); });
}

struct Command {
  size_t prompt;  // entry of the application's aWndCloseMnu
  WindowTest present;
  rt::Value action;
  WindowTest enabled;
};

std::array<Command, 5> windowCommands() {
  const auto status = [](const TWindow& w) { return w.nStatus(); };
  return {{
      {0, [](const TWindow& w) { return w.lMinimize() || w.lMaximize(); }, postBlock(WND_RESTORE),
       [=](const TWindow& w) { return status(w) != WindowStatus::kNormal; }},
      {1, [](const TWindow& w) { return w.lFloat(); }, windowBlock([](TWindow& w) {
         w.Drag();
         return rt::Value();
       }),
       [](const TWindow&) { return true; }},
      {2, [](const TWindow& w) { return w.lResize(); }, postBlock(WND_RESIZE),
       [=](const TWindow& w) {
         return status(w) != WindowStatus::kMinimized && status(w) != WindowStatus::kMaximized;
       }},
      {3, [](const TWindow& w) { return w.lMinimize(); }, postBlock(WND_MINIMIZE),
       [=](const TWindow& w) { return status(w) != WindowStatus::kMinimized; }},
      {4, [](const TWindow& w) { return w.lMaximize(); }, postBlock(WND_MAXIMIZE),
       [=](const TWindow& w) { return status(w) != WindowStatus::kMaximized; }},
  }};
}

// The window's title colours, then the menu colours after their first two.
std::string closeBoxColours(const TWindow& w, const TAplication& app) {
  const rt::Array menu = rt::astr2array(app.aColor[colour_kind::kMenu - 1]);
  std::string colours = w.GetColor(wnd_colour::kTitleFocused) + "," + w.GetColor(wnd_colour::kTitle);
  for (size_t i = 2; i < menu->size(); ++i) colours += "," + (*menu)[i].asString();
  return colours;
}

void addCommands(TWindow& w, TItemMenu& box, const TAplication& app) {
  int added = 0;
  for (const Command& c : windowCommands()) {
    if (!c.present(w)) continue;
    box.AddChild(app.aWndCloseMnu[c.prompt], "", c.action, enabledWhen(c.enabled));
    ++added;
  }
  if (added >= 2) box.AddChild("");
  box.AddChild(app.aWndCloseMnu[5], "", postBlock(WND_CLOSE));
}

// The selected entry runs, when enabled, and the menu closes.
bool runSelected(TWindow& w, TItemMenu& box) {
  const auto entry = box.selectedChild();
  if (!entry || entry->lSep || !entry->lActive) return false;
  entry->Execute();
  closeCloseMenu(w);
  return true;
}

}  // namespace

std::shared_ptr<TItemMenu> closeBox(const TWindow& oWnd) {
  const auto& menu = oWnd.mnuClose();
  return menu && !menu->aitmmnuWnd.empty() ? menu->aitmmnuWnd.front() : nullptr;
}

void openCloseMenu(TWindow& oWnd) {
  const auto box = closeBox(oWnd);
  if (!box) return;
  oWnd.lMnuCloseOpen = true;
  box->OpenChildren();
}

void closeCloseMenu(TWindow& oWnd) {
  oWnd.lMnuCloseOpen = false;
  if (const auto box = closeBox(oWnd)) box->CloseChildren();
}

std::shared_ptr<TMenuMgr> LOADCLOSEM(const std::shared_ptr<TWindow>& oWnd) {
  const auto app = APP();
  if (!oWnd || !app) return nullptr;
  auto menu = TMenuMgr::New(oWnd);
  auto box = TItemMenu::New(0, 0, app->aShape[shape::kCloseBox - 1], "", {}, {}, {}, std::nullopt, nullptr,
                            closeBoxColours(*oWnd, *app), app->nShadow, oWnd);
  // Its label sits on the close box and answers Alt+Enter.
  box->itmPrompt->nTop = box->itmPrompt->nBottom = 0;
  box->itmPrompt->nLeft = 0;
  box->itmPrompt->nRight = 1;
  box->itmPrompt->nHotCod = kAltEnter;
  addCommands(*oWnd, *box, *app);
  menu->aitmmnuWnd.push_back(std::move(box));
  return menu;
}

void MENUCLICK(TWindow& oWnd, const rt::Array& aEvent) {
  const auto box = closeBox(oWnd);
  int row = 0, col = 0;
  if (!box || !box->aBoxSubMenu || !mouseCell(aEvent, row, col)) return;
  const int code = eventCode(aEvent);
  if (!box->IsOverChildren(row, col)) {
    if (code == MS_PRESSED || code == MS_RELEASED) closeCloseMenu(oWnd);
    return;
  }
  const MenuBox& r = *box->aBoxSubMenu;
  if (col <= r.left || col >= r.right) return;
  const int n = row - r.top;
  const auto entry = box->child(n);
  if (!entry || entry->lSep) return;
  box->nSelect = n;
  box->RefreshChildren();
  if (code == MS_RELEASED) runSelected(oWnd, *box);
}

bool MENUKEY(TWindow& oWnd, const rt::Array& aEvent) {
  const auto box = closeBox(oWnd);
  if (!box) return false;
  const auto select = [&](int (TItemMenu::*move)()) {
    ((*box).*move)();
    box->RefreshChildren();
    return true;
  };
  switch (eventKey(aEvent)) {
    case keys::kEnter: runSelected(oWnd, *box); return true;
    case keys::kHome: return select(&TItemMenu::FirstChild);
    case keys::kEnd: return select(&TItemMenu::LastChild);
    case keys::kUp: return select(&TItemMenu::PreviousChild);
    case keys::kDown: return select(&TItemMenu::NextChild);
    case keys::kEsc:
    case keys::fn(10): closeCloseMenu(oWnd); return true;
    default: break;
  }
  if (!box->IsHotKeyChild(aEvent)) return false;
  box->RefreshChildren();
  return runSelected(oWnd, *box);
}

}  // namespace orb
