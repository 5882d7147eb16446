// Selection, the current output window, cycling and the window order.
#include "engine/cursor.hpp"
#include "engine/engine_state.hpp"
#include "engine/registry.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb {

using namespace engine;

namespace {

// The entry directly below the top window is the desktop (or there is none):
// nothing to cycle.
bool alone() {
  const WindowEntry* top = state().top;
  return !top->next || top->next == state().desktop;
}

WindowEntry* brotherOf(int direction) {
  auto& s = state();
  if (alone()) return s.top;
  return direction == 1 ? s.desktop->prev : s.top->next;
}

}  // namespace

bool VWSELECT(int nHandle) {
  auto& s = state();
  WindowEntry* e = findEntry(nHandle);
  if (!e || e->isDesktop()) return false;
  unlink(e);
  linkAbove(e, s.top);
  makeCurrent(e);
  updateCursor(true);
  return true;
}

int VWSETOUT(std::optional<int> nHandle, bool lFrame) {
  auto& s = state();
  const int previous = s.current ? s.current->handle : 0;
  if (!nHandle || !started()) return previous;
  if (s.menuOutput) bell();
  if (WindowEntry* e = findEntry(*nHandle)) makeCurrent(e);
  s.frameOutput = lFrame;
  return previous;
}

int VWBROTHER(int nDirection) { return started() ? brotherOf(nDirection)->handle : 0; }

int VWSELBTHR(int nDirection) {
  auto& s = state();
  if (!started()) return 0;
  if (alone()) return s.top->handle;
  WindowEntry* moved = nDirection == 1 ? s.desktop->prev : s.top;
  unlink(moved);
  linkAbove(moved, nDirection == 1 ? s.top : s.desktop);
  makeCurrent(s.top);
  updateCursor(true);
  return s.top->handle;
}

void VWORDER(const rt::Array& aHandles) {
  const int count = VWCOUNT();
  if (!aHandles || static_cast<int>(aHandles->size()) < count) {
    rt::argumentError("VWORDER", {aHandles});
    return;
  }
  size_t i = 0;
  for (const WindowEntry* e = state().top; e && !e->isDesktop(); e = e->next) (*aHandles)[i++] = rt::Value(e->handle);
}

int VWCOUNT() { return started() ? static_cast<int>(state().entries.size()) - 1 : 0; }

}  // namespace orb
