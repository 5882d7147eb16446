// The host services: which display is current, and how the run time and the
// event loop reach it to show the screen and to wait for input.
#include <stdexcept>
#include <string>

#include "platform/display/display.hpp"
#include "platform/display/headless.hpp"
#include "platform/display/terminal.hpp"
#include "platform/rt/environment.hpp"
#include "platform/rt/quit.hpp"

namespace orb::display {

namespace {

// While the program is busy, the screen is shown at most this often.
constexpr int64_t kFrameIntervalMs = 16;

struct Host {
  std::unique_ptr<Display> display;
  int64_t lastPresentMs = -kFrameIntervalMs;
  bool held = false;
};

Host& host() {
  static Host h;
  return h;
}

void present(Host& h) {
  if (h.held) return;
  auto& m = machine::pc();
  h.display->present(m);
  h.lastPresentMs = m.clock().monotonicMs();
}

void registerRestoreHook() {
  static const bool registered = [] {
    rt::addHostRestoreHook([] {
      if (host().display) host().display->shutdown();
    });
    return true;
  }();
  (void)registered;
}

}  // namespace

OpenedDisplay openDisplay(std::string_view name) {
  std::string chosen(name);
  std::string where;
  if (chosen.empty()) {
    chosen = rt::getenv("ORB_DISPLAY");
    where = " in ORB_DISPLAY";
  }
  if (chosen.empty()) chosen = "terminal";
  OpenedDisplay opened;
  if (chosen == "terminal") {
    try {
      opened.display = makeTerminalDisplay();
    } catch (const std::runtime_error& e) {
      opened.error = e.what();
    }
  } else if (chosen == "headless") {
    opened.display = std::make_unique<HeadlessDisplay>();
  } else {
    opened.error = "unknown display \"" + chosen + "\"" + where + " (use terminal or headless)";
  }
  return opened;
}

void setDisplay(std::unique_ptr<Display> d) {
  registerRestoreHook();
  auto& h = host();
  if (h.display) h.display->shutdown();
  h.display = std::move(d);
  h.lastPresentMs = -kFrameIntervalMs;
  if (h.display) h.display->configure(machine::pc().config());
}

Display* currentDisplay() { return host().display.get(); }

void poll() {
  auto& h = host();
  if (!h.display) return;
  auto& m = machine::pc();
  h.display->waitInput(m, 0);
  if (m.clock().monotonicMs() - h.lastPresentMs >= kFrameIntervalMs) present(h);
}

bool idleWait(int maxWaitMs) {
  auto& h = host();
  if (!h.display) return false;
  present(h);
  return h.display->waitInput(machine::pc(), maxWaitMs);
}

void holdFrames(bool hold) {
  host().held = hold;
  if (!hold) poll();
}

void flush() {
  auto& h = host();
  if (h.display) present(h);
}

}  // namespace orb::display
