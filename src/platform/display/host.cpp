// The host services: which display is current, and how the run time and the
// event loop reach it to show the screen and to wait for input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/display/display.hpp"
#include "platform/display/headless.hpp"
#include "platform/display/terminal.hpp"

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

}  // namespace

std::unique_ptr<Display> openDisplay() {
  const char* env = std::getenv("ORB_DISPLAY");
  const std::string name = env && *env ? env : "terminal";
  if (name == "terminal") return makeTerminalDisplay();
  if (name == "headless") return std::make_unique<HeadlessDisplay>();
  std::fprintf(stderr, "orb: unknown display \"%s\" in ORB_DISPLAY (use terminal or headless)\n", name.c_str());
  std::exit(2);
}

void setDisplay(std::unique_ptr<Display> d) {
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
