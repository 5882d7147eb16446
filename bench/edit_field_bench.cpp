// A key in an edit field, end to end in the real main loop: the key taken
// from the keyboard buffer, routed to the focused window and its field, the
// buffer edited and assigned to the variable, the field redrawn, and the
// terminal's bytes for the change rendered. A display of the benchmark's
// own types the next key each time the loop waits for input.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "orbel/app/application.hpp"
#include "orbel/controls/edit_field.hpp"
#include "orbel/platform/machine/keycodes.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "orbel/windows/window.hpp"
#include "platform/display/display.hpp"
#include "platform/display/terminal_renderer.hpp"

namespace {

using namespace orb;

constexpr int kWidth = 20;

// Types the letters of the field's width in overstrike, then Home, over and
// over; once the benchmark has its measure, Alt+F4 closes the window.
class TypingDisplay final : public display::Display {
 public:
  explicit TypingDisplay(benchmark::State& state) : state_(state) {}

  void present(machine::Machine& m) override {
    const std::string out = renderer_.render(m.frame());
    if (keys_ > 0) bytes_ += out.size();  // the first frame is the whole screen
    benchmark::DoNotOptimize(out.data());
  }
  // Only the loop's idle wait types: the reads between turns (no wait)
  // find nothing new, as with a person at the keyboard.
  bool waitInput(machine::Machine& m, int timeoutMs) override {
    if (closing_ || timeoutMs == 0) return false;
    if (!state_.KeepRunning()) {
      closing_ = true;
      m.pushKey(keys::altFn(4));
      return true;
    }
    m.pushKey(next_ == kWidth ? keys::kHome : 'a' + next_);
    next_ = (next_ + 1) % (kWidth + 1);
    ++keys_;
    return true;
  }
  void configure(machine::Config& config) override { config.windowsAl = 3; }

  size_t bytes() const { return bytes_; }
  int keys() const { return keys_; }

 private:
  benchmark::State& state_;
  display::TerminalRenderer renderer_{display::ColorDepth::TrueColor};
  int next_ = 0;
  int keys_ = 0;
  size_t bytes_ = 0;
  bool closing_ = false;
};

void BM_EditFieldKey(benchmark::State& state) {
  machine::setPc(std::make_unique<machine::Machine>());
  auto owned = std::make_unique<TypingDisplay>(state);
  TypingDisplay& typing = *owned;
  display::setDisplay(std::move(owned));
  const auto app = TAplication::New({.nColorMode = 2, .nCharMode = 1});
  screen::readInsert(false);
  const auto wnd =
      TWindow::New({.nTop = 3, .nLeft = 5, .nBottom = 12, .nRight = 60, .cTitle = " Typing ", .lResize = false});
  const auto text = get::bindNew("cText", std::string(kWidth, ' '));
  TGet::New({.nRow = 2, .nCol = 2, .oGet = text.get, .cPrompt = "&Text: ", .wndParent = wnd});
  openWindow(*wnd);
  app->oServer->Activate();
  if (typing.keys() > 1 && text.variable->asString()[0] != 'a')
    state.SkipWithError("the keys did not reach the variable");
  state.counters["terminal_bytes_per_key"] =
      benchmark::Counter(static_cast<double>(typing.bytes()) / std::max(1, typing.keys()));
  app->UnInstall();
  display::setDisplay(nullptr);
  machine::setPc(nullptr);
}
BENCHMARK(BM_EditFieldKey)->Unit(benchmark::kMicrosecond);

}  // namespace
