// The engine active flag, and the true screen size whatever the window.
#include "engine/engine_state.hpp"
#include "engine/registry.hpp"
#include "orbel/platform/screen/screen.hpp"

namespace orb {

bool VONOFF(std::optional<bool> lOn) {
  auto& s = engine::state();
  const bool previous = s.active;
  if (lOn) s.active = *lOn;
  return previous;
}

int MAXSCRROW() {
  const bool was = VONOFF(false);
  const int row = screen::maxRow();
  VONOFF(was);
  return row;
}

int MAXSCRCOL() {
  const bool was = VONOFF(false);
  const int col = screen::maxCol();
  VONOFF(was);
  return col;
}

}  // namespace orb
