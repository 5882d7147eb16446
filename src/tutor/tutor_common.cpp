#include <utility>

#include "orbel/app/application.hpp"
#include "orbel/app/event.hpp"
#include "orbel/app/sys_server.hpp"
#include "orbel/controls/button.hpp"
#include "orbel/platform/rt/codepage.hpp"
#include "tutor/tutor.hpp"

namespace orb::tutor {

namespace {
bool& spanish() {
  static bool flag = false;
  return flag;
}
}  // namespace

bool LESP(std::optional<bool> lSpanish) {
  if (lSpanish) spanish() = *lSpanish;
  return spanish();
}

std::string say(std::string_view es, std::string_view en) { return rt::cp850(LESP() ? es : en); }

WindowArgs windowArgs(int top, int left, int bottom, int right, std::string title) {
  WindowArgs args;
  args.nTop = top, args.nLeft = left, args.nBottom = bottom, args.nRight = right;
  args.cTitle = std::move(title);
  args.lResize = args.lMaximize = args.lMinimize = args.lFloat = args.lHelpLine = false;
  args.lAutoScroll = args.lAutoMouse = false;
  return args;
}

std::shared_ptr<TButton> addButton(const WindowPtr& w, int row, int col, std::string prompt, std::string help,
                                   std::function<void()> action) {
  ButtonArgs b;
  b.nRow = row, b.nCol = col, b.cPrompt = std::move(prompt), b.wndParent = w;
  b.bAction = rt::actionBlock(std::move(action));
  if (!help.empty()) b.cHelpLine = std::move(help);
  return TButton::New(b);
}

void post(const WindowPtr& w, int code) { APP()->oServer->Message(makeEvent(event_type::kWindow, w, code)); }

std::function<void()> posting(const WindowPtr& w, int code) {
  return [weak = std::weak_ptr<TWindow>(w), code] {
    if (const WindowPtr window = weak.lock()) post(window, code);
  };
}

rt::Value condition(std::function<bool()> f) {
  return rt::Value(rt::makeBlock([f = std::move(f)](std::span<const rt::Value>) { return rt::Value(f()); }));
}

rt::Value whenChanged(std::shared_ptr<rt::Value> variable, double start, std::function<void(double)> f) {
  return rt::actionBlock([variable = std::move(variable), last = std::make_shared<double>(start), f = std::move(f)] {
    if (!variable->isNumber() || variable->asNumber() == *last) return;
    *last = variable->asNumber();
    f(*last);
  });
}

rt::Value onClose(std::function<void()> f) {
  return rt::Value(rt::makeBlock([f = std::move(f)](std::span<const rt::Value>) {
    f();
    return rt::Value(false);
  }));
}

std::string shape(int n) { return APP()->aShape[static_cast<size_t>(n - 1)]; }

}  // namespace orb::tutor
