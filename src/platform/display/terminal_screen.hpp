// What the terminal display shows and lets through, apart from the terminal
// itself: the frame, or the notice while the terminal is too small; the
// bell; the input handed to the machine. Pure: it answers the bytes the
// display then writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/key_decoder.hpp"
#include "platform/display/terminal_notice.hpp"
#include "platform/display/terminal_renderer.hpp"
#include "platform/machine/machine.hpp"

namespace orb::display {

class TerminalScreen {
 public:
  // The machine's bells and speaker tones ring the terminal's bell, at most
  // once in this many milliseconds of the machine's clock: a burst of
  // tones is one ring, not a rattle.
  static constexpr int64_t kBellGapMs = 250;

  explicit TerminalScreen(ColorDepth depth, TerminalFeatures features = {}) : renderer_(depth, features) {}

  // The terminal's size, when first known and whenever it changes: the
  // next present draws everything. A larger terminal shows the screen
  // centred, the margin blank in its own default colours.
  void resize(TermSize size);
  // The next present draws everything (something else drew on the terminal).
  void invalidate();
  // The bytes that bring the terminal up to date with the machine: the bell
  // for what it sounded since, then only what changed, or the notice
  // instead of a frame that does not fit.
  std::string present(machine::Machine& m);
  // Hands host input to the machine; answers what to write back (the bell
  // when the type-ahead buffer is full). While the screen does not show (the
  // notice stands in for it) keys and mouse reports are dropped: the user
  // cannot see what they would act on, and held keys would act later on a
  // screen not seen when they were typed.
  std::string deliver(machine::Machine& m, const std::vector<InputEvent>& events);

 private:
  void ring(machine::Machine& m, std::string& out);
  bool hidden(const machine::Machine& m) const;
  void place(int rows, int cols);

  TerminalRenderer renderer_;
  TermSize size_;
  int top_ = -1, left_ = -1;  // where the screen's cell (0, 0) shows on the terminal
  bool rightEdge_ = false;
  std::string notice_;   // the notice on screen instead of the frame, if any
  int64_t sounds_ = -1;  // bells and tones counted at the last frame; -1 before the first
  std::optional<int64_t> rungAtMs_;
};

}  // namespace orb::display
