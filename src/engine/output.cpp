// VWOUT and VWBOX, and display batching.
#include "engine/output.hpp"

#include <string>

#include "engine/compose.hpp"
#include "engine/cursor.hpp"
#include "engine/engine_state.hpp"
#include "engine/engine_terminal.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/screen/screen.hpp"

namespace orb {

using namespace engine;

namespace {

bool validAttr(const char* operation, int attr) {
  if (attr >= 0 && attr <= 255) return true;
  rt::argumentError(operation, {attr});
  return false;
}

}  // namespace

int VWOUT(std::string_view cText, int nColor) {
  if (validAttr("VWOUT", nColor)) engineTerminal().writeAttr(cText, static_cast<uint8_t>(nColor));
  return 0;
}

int VWBOX(int nTop, int nLeft, int nBottom, int nRight, std::string_view cFrame, int nColor) {
  if (validAttr("VWBOX", nColor)) engineTerminal().box(nTop, nLeft, nBottom, nRight, cFrame, nColor);
  return 0;
}

bool DISPBEGIN() {
  auto& s = state();
  if (!engineOn()) screen::dispBegin();
  else if (s.batchDepth < 255) ++s.batchDepth;
  return false;
}

bool DISPEND() {
  auto& s = state();
  if (!engineOn()) {
    screen::dispEnd();
  } else if (s.batchDepth == 1) {
    if (const Rect* area = s.current->currentArea()) repaintScreen(*area);
    s.batchDepth = 0;
    updateCursor(true);
  } else if (s.batchDepth > 1) {
    --s.batchDepth;
  }
  return false;
}

}  // namespace orb
