// What the terminal display shows and lets through, apart from the terminal
// itself: the frame, or the notice while the terminal is too small; the
// bell; the input handed to the machine. Pure: it answers the bytes the
// display then writes.
#pragma once

#include <string>
#include <vector>

#include "platform/display/key_decoder.hpp"
#include "platform/display/terminal_notice.hpp"
#include "platform/display/terminal_renderer.hpp"
#include "platform/machine/machine.hpp"

namespace orb::display {

class TerminalScreen {
 public:
  explicit TerminalScreen(ColorDepth depth) : renderer_(depth) {}

  // The terminal's size, when first known and whenever it changes: the
  // next present draws everything.
  void resize(TermSize size);
  // The next present draws everything (something else drew on the terminal).
  void invalidate();
  // The bytes that bring the terminal up to date with the machine: only
  // what changed, or the notice instead of a frame that does not fit.
  std::string present(machine::Machine& m);
  // Hands host input to the machine; answers what to write back.
  std::string deliver(machine::Machine& m, const std::vector<InputEvent>& events);

 private:
  TerminalRenderer renderer_;
  TermSize size_;
  std::string notice_;  // the notice on screen instead of the frame, if any
  int bells_ = -1;      // bells counted at the last frame; -1 before the first
};

}  // namespace orb::display
