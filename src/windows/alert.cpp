#include "orbel/windows/alert.hpp"

#include <algorithm>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "engine/output.hpp"
#include "engine/registry.hpp"
#include "orbel/app/application.hpp"
#include "orbel/app/event.hpp"
#include "orbel/app/key_table.hpp"
#include "orbel/controls/button.hpp"
#include "orbel/controls/ctrl_mgr.hpp"
#include "orbel/platform/machine/keycodes.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "orbel/windows/window.hpp"

namespace orb {

namespace {

constexpr const char* kAlertColours = "W+/R,W/R,N/W*,N/W,W+/R,BG+/B,W+/R,N/W*,N/W";
constexpr int kLineAttr = 79;  // bright white on red
constexpr int kButtonMargin = 4;

int length(std::string_view s) { return static_cast<int>(s.size()); }

// The frame and a blank column on each side; the title bar, the blank rows
// and the row of buttons, and the frame.
constexpr int kSideCells = 4;
constexpr int kOtherRows = 6;

std::string_view trimmedRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A line too long for the screen breaks at its last blank that fits, or
// where the room ends when a word alone is longer than that.
void wrapInto(std::string_view line, int room, std::vector<std::string>& out) {
  const auto width = static_cast<size_t>(room);
  while (line.size() > width) {
    const size_t blank = line.rfind(' ', width);
    const std::string_view head = blank == std::string_view::npos ? "" : trimmedRight(line.substr(0, blank));
    if (head.empty()) {
      out.emplace_back(line.substr(0, width));
      line.remove_prefix(width);
      continue;
    }
    out.emplace_back(head);
    line.remove_prefix(blank);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  }
  out.emplace_back(line);
}

// Every message shows: its lines wrapped to the screen's width, and as
// many as the screen's height leaves room for.
std::vector<std::string> messageLines(std::string_view cMessage) {
  const rt::Array pieces = rt::astr2array(cMessage, ';');
  std::vector<std::string> lines;
  for (const rt::Value& piece : *pieces) wrapInto(piece.asString(), MAXSCRCOL() + 1 - kSideCells, lines);
  const auto room = static_cast<size_t>(std::max(0, MAXSCRROW() + 1 - kOtherRows));
  if (lines.size() > room) lines.resize(room);
  return lines;
}

// The window's size and place, centred on the physical screen, and where
// its row of buttons starts in the client area.
struct Layout {
  int height = 0, width = 0, top = 0, left = 0;
  int buttonRow = 0, firstButtonCol = 0;
};

Layout layOut(const std::vector<std::string>& lines, const std::vector<std::string>& buttons) {
  const int buttonsWidth = std::accumulate(
      buttons.begin(), buttons.end(), 0, [](int sum, const std::string& b) { return sum + length(b) + kButtonMargin; });
  int textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max(textWidth, length(line));
  Layout l;
  l.width = std::max(buttonsWidth, textWidth) + kSideCells;
  l.height = static_cast<int>(lines.size()) + kOtherRows;
  l.top = (MAXSCRROW() - l.height) / 2;
  l.left = (MAXSCRCOL() - l.width) / 2;
  l.buttonRow = static_cast<int>(lines.size()) + 2;
  l.firstButtonCol = (l.width - 2 - buttonsWidth) / 2 + 1;
  return l;
}

bool fitsOnScreen(const Layout& l) { return l.height <= MAXSCRROW() + 1 && l.width <= MAXSCRCOL() + 1; }

rt::Value filterBlock() {
  return rt::makeBlock([](std::span<const rt::Value> args) {
    const rt::Value& e = rt::argAt(args, 0);
    return rt::Value(isEventRecord(e) && ALERTFILTE(e.asArray()));
  });
}

TWindowPtr newAlertWindow(const Layout& l, std::string_view cTitle) {
  WindowArgs a;
  a.nTop = l.top;
  a.nLeft = l.left;
  a.nBottom = l.top + l.height - 1;
  a.nRight = l.left + l.width - 1;
  a.cTitle = std::string(cTitle);
  a.cColors = kAlertColours;
  a.lResize = a.lMaximize = a.lMinimize = a.lHelpLine = false;
  a.lFloat = true;
  a.bFilter = filterBlock();
  return TWindow::New(a);
}

void postClose(const rt::Value& wnd) {
  if (const auto app = APP()) app->oServer->Message(makeEvent(event_type::kWindow, wnd, WND_CLOSE));
}

// A button's action: the number of the focused control, its own, becomes
// the answer, and the alert closes.
rt::Value choiceAction(const std::shared_ptr<int>& answer) {
  return rt::makeBlock([answer](std::span<const rt::Value> args) {
    const rt::Value& wnd = rt::argAt(args, 0);
    if (const TWindowPtr w = windowOfValue(wnd)) *answer = w->oCtrlMgr->nFocused;
    postClose(wnd);
    return rt::Value();
  });
}

void addButtons(const TWindowPtr& wnd, const std::vector<std::string>& buttons, const Layout& l,
                const std::shared_ptr<int>& answer) {
  int col = l.firstButtonCol;
  for (const std::string& prompt : buttons) {
    ButtonArgs a;
    a.nRow = l.buttonRow;
    a.nCol = col;
    a.cPrompt = prompt;
    a.bAction = choiceAction(answer);
    a.wndParent = wnd;
    TButton::New(a);
    col += length(prompt) + kButtonMargin;
  }
}

void writeLines(const TWindow& wnd, const std::vector<std::string>& lines, int width) {
  VWSETOUT(wnd.nHandle());
  for (size_t i = 0; i < lines.size(); ++i) {
    screen::setPos(static_cast<int>(i) + 1, 0);
    VWOUT(rt::padc(lines[i], width - 2), kLineAttr);
  }
}

// While the alert waits the arrow keys move between its buttons, and Enter
// is left to the focused button.
class ButtonKeys {
 public:
  explicit ButtonKeys(TAplication& app)
      : app_(app),
        next_(app.SetOBKey(key_role::kNextControl, std::vector<int>{keys::kRight, keys::kTab})),
        previous_(app.SetOBKey(key_role::kPreviousControl, std::vector<int>{keys::kLeft, keys::kShiftTab})) {}
  ~ButtonKeys() {
    app_.SetOBKey(key_role::kNextControl, next_);
    app_.SetOBKey(key_role::kPreviousControl, previous_);
  }
  ButtonKeys(const ButtonKeys&) = delete;
  ButtonKeys& operator=(const ButtonKeys&) = delete;

 private:
  TAplication& app_;
  std::vector<int> next_, previous_;
};

}  // namespace

int OBALERT(std::string_view cMessage, const std::vector<std::string>& aButtons, std::string_view cTitle,
            bool lRunBack) {
  const std::shared_ptr<TAplication> app = APP();
  if (!app) {
    screen::bell();
    return 0;
  }
  const std::vector<std::string> lines = messageLines(cMessage);
  const Layout layout = layOut(lines, aButtons);
  if (!fitsOnScreen(layout)) {  // the buttons alone are too wide: they cannot wrap
    rt::argumentError("OBALERT", {std::string(cMessage)});
    return 0;
  }
  const TWindowPtr wnd = newAlertWindow(layout, cTitle);
  const auto answer = std::make_shared<int>(0);
  addButtons(wnd, aButtons, layout, answer);
  wnd->Message(makeEvent(event_type::kWindow, rt::Value(wnd), WND_OPEN, rt::makeArray({{}, true, false, true})));
  if (wnd->nStatus() == WindowStatus::kClosed) return 0;
  writeLines(*wnd, lines, layout.width);
  const ButtonKeys buttonKeys(*app);
  app->oServer->BeginModal(lRunBack);
  return *answer;
}

bool ALERTFILTE(const rt::Array& aEvent) {
  if (eventType(aEvent) == event_type::kKey && eventData(aEvent).isNumber() &&
      eventData(aEvent).asNumber() == keys::kEsc)
    postClose(eventTarget(aEvent));
  if (eventCode(aEvent) == WND_CLOSE && APP()) APP()->oServer->EndModal();
  return false;
}

}  // namespace orb
