// Icon slots and the arrangement of all windows at once.
#include <algorithm>
#include <cmath>

#include "engine/registry.hpp"
#include "orbel/app/application.hpp"
#include "orbel/app/event.hpp"
#include "orbel/windows/window.hpp"
#include "windows/geometry.hpp"

namespace orb {

namespace {

constexpr int kIconsPerRow = 5;
constexpr int kIconRowHeight = 3;  // two rows and a blank one
constexpr int kSlotWidth = 16;

// The handles from the top window down.
std::vector<int> zOrder() {
  const rt::Array handles = rt::array(VWCOUNT());
  VWORDER(handles);
  std::vector<int> order;
  for (const rt::Value& h : *handles)
    if (h.isNumber()) order.push_back(static_cast<int>(h.asNumber()));
  return order;
}

bool excluded(const std::vector<WindowPtr>& aExclude, int handle) {
  return std::any_of(aExclude.begin(), aExclude.end(), [&](const WindowPtr& w) { return w && w->nHandle() == handle; });
}

void post(TAplication& app, const WindowPtr& w, int code, int a, int b) {
  app.oServer->Message(makeEvent(event_type::kWindow, windowValue(w), code, rt::makeArray({a, b})));
}

}  // namespace

int usableIconSlots() {
  const int last = MAXSCRROW();
  return last == 24 ? 40 : last == 49 ? 80 : 70;
}

engine::Rect iconArea(int slot, std::string_view cIconTitle) {
  const int width = static_cast<int>(cIconTitle.size());
  const int top = MAXSCRROW() - 2 - kIconRowHeight * ((slot - 1) / kIconsPerRow);
  const int left = 2 + kSlotWidth * ((slot - 1) % kIconsPerRow) + (TWindow::kIconTitleWidth - width) / 2;
  return {top, left, top + 1, left + width - 1};
}

int markIconSlot(TAplication& app) {
  const auto free = std::find(app.alIconPos.begin(), app.alIconPos.end(), false);
  if (free == app.alIconPos.end()) return 0;
  *free = true;
  return static_cast<int>(free - app.alIconPos.begin()) + 1;
}

int GetIconPos(TAplication& app) {
  const int slot = markIconSlot(app);
  const int usable = usableIconSlots();
  return slot == 0 ? usable : std::min(slot, usable);
}

void IconArrange(TAplication& app) {
  app.alIconPos.fill(false);
  const std::vector<WindowPtr> windows = app.oServer->aWnd();
  for (const WindowPtr& w : windows) {
    const auto window = std::dynamic_pointer_cast<TWindow>(w);
    if (!window || window->nStatus() != WindowStatus::kMinimized) continue;
    const engine::Rect place = window->takeIconSlot();
    window->Move(place.top, place.left);
  }
}

void Tile(TAplication& app, const std::vector<WindowPtr>& aExclude) {
  IconArrange(app);
  std::vector<WindowPtr> windows;
  int icons = 0;
  for (const int handle : zOrder()) {
    const WindowPtr w = Handle2Wnd(app, handle);
    if (!w || excluded(aExclude, handle)) continue;
    if (w->nStatus() == WindowStatus::kMinimized) ++icons;
    else windows.push_back(w);
  }
  if (windows.empty()) return;  // nothing to tile
  const int rows = icons > 0 ? MAXSCRROW() - kIconRowHeight * ((icons - 1) / kIconsPerRow + 1) : MAXSCRROW() + 1;
  const int n = static_cast<int>(windows.size());
  int k = static_cast<int>(std::sqrt(static_cast<double>(n)));  // windows per column
  const int m = n / k;                                          // columns
  const int r = n - m * k;                                      // columns holding one more
  const int width = (MAXSCRCOL() + 1) / m;
  int height = rows / k;
  auto next = windows.begin();
  for (int i = 0; i < m; ++i) {
    if (i == m - r) height = rows / ++k;
    for (int j = 0; j < k && next != windows.end(); ++j, ++next) {
      post(app, *next, WND_MOVE, j * height, i * width);
      post(app, *next, WND_SIZE, height, width);
    }
  }
}

void Cascade(TAplication& app, const std::vector<WindowPtr>& aExclude) {
  const std::vector<int> order = zOrder();
  int row = 0, col = 0;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const WindowPtr w = Handle2Wnd(app, *it);
    if (!w || excluded(aExclude, *it)) continue;
    if (w->nStatus() != WindowStatus::kNormal && w->nStatus() != WindowStatus::kMaximized) continue;
    row = std::min(MAXSCRROW() - 2, row + 1);
    col = std::min(MAXSCRCOL() - 4, col + 2);
    post(app, w, WND_MOVE, row, col);
  }
}

WindowPtr Handle2Wnd(const TAplication& app, int nHandle) {
  if (!app.oServer) return nullptr;
  for (const WindowPtr& w : app.oServer->aWnd())
    if (w->nHandle() == nHandle) return w;
  return nullptr;
}

}  // namespace orb
