// The browse engine's output through the run time's screen functions: into
// the current output window while the window engine runs.
#pragma once

#include "orbel/platform/tbrowse/output.hpp"

namespace orb::browse {

class ScreenOutput final : public tbrowse::Output {
 public:
  void write(int row, int col, std::string_view text, uint8_t attr) override;
  void scroll(int top, int left, int bottom, int right, int rows) override;
  uint8_t attribute(std::string_view colourPair) override;
};

// One shared instance: it holds no state.
const tbrowse::OutputPtr& screenOutput();

// Output goes to a window's client image (or its frame) for the scope, and
// back to where it went before.
class OutputTo {
 public:
  explicit OutputTo(int handle, bool frame = false);
  ~OutputTo();
  OutputTo(const OutputTo&) = delete;
  OutputTo& operator=(const OutputTo&) = delete;

 private:
  int previous_;
  bool previousFrame_;
};

}  // namespace orb::browse
