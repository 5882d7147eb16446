#include "browse/screen_output.hpp"

#include "engine/engine_state.hpp"
#include "engine/registry.hpp"
#include "orbel/engine/colour_attr.hpp"
#include "orbel/platform/screen/screen.hpp"

namespace orb::browse {

void ScreenOutput::write(int row, int col, std::string_view text, uint8_t attr) {
  screen::dispOutAt(row, col, text, attr);
}

void ScreenOutput::scroll(int top, int left, int bottom, int right, int rows) {
  screen::scroll(top, left, bottom, right, rows, 0);
}

uint8_t ScreenOutput::attribute(std::string_view colourPair) { return clr2attr(colourPair); }

const tbrowse::OutputPtr& screenOutput() {
  static const tbrowse::OutputPtr out = std::make_shared<ScreenOutput>();
  return out;
}

OutputTo::OutputTo(int handle, bool frame) : previous_(VWSETOUT()), previousFrame_(engine::state().frameOutput) {
  VWSETOUT(handle, frame);
}

OutputTo::~OutputTo() { VWSETOUT(previous_, previousFrame_); }

}  // namespace orb::browse
