// A display with no host at all: nothing is shown and no input arrives
// except what tests put into the machine themselves.
#pragma once

#include <algorithm>

#include "platform/display/display.hpp"

namespace orb::display {

class HeadlessDisplay : public Display {
 public:
  void present(machine::Machine&) override { ++frames_; }
  // Nothing can arrive from a host: sleep out the wait (bounded, for what a
  // test puts into the machine meanwhile) so an idle program does not spin;
  // a wake ends it at once.
  bool waitInput(machine::Machine&, int timeoutMs) override {
    if (timeoutMs != 0) waitForWake(timeoutMs < 0 ? 100 : std::min(timeoutMs, 100));
    return false;
  }
  int frames() const { return frames_; }

 private:
  int frames_ = 0;
};

}  // namespace orb::display
