#include <utility>

#include "orbel/app/event.hpp"
#include "engine/output.hpp"
#include "engine/registry.hpp"
#include "orbel/platform/rt/codepage.hpp"
#include "orbel/platform/screen/screen.hpp"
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

void openWindow(const WindowPtr& w, bool lModal, bool lKill) {
  const rt::Array options = rt::makeArray({rt::Value(), lModal, false, lKill});
  w->Message(makeEvent(event_type::kWindow, windowValue(w), WND_OPEN, rt::Value(options)));
}

void writeAt(const WindowPtr& w, int row, int col, std::string_view text, int attr) {
  const int previous = VWSETOUT(w->nHandle());
  screen::devPos(row, col);
  VWOUT(text, attr);
  VWSETOUT(previous);
}

rt::Value action(std::function<void()> f) {
  return rt::Value(rt::makeBlock([f = std::move(f)](std::span<const rt::Value>) {
    f();
    return rt::Value();
  }));
}

}  // namespace orb::tutor
