#include "engine/hit_test.hpp"

#include "engine/engine_state.hpp"

namespace orb::engine {

bool overOpenArea(int row, int col, bool needHitTest) {
  const WindowEntry* top = state().top;
  if (!top || top->openMenus == 0) return false;
  for (const MenuBarArea* m = top->menuList.get(); m; m = m->next.get())
    if (m->open && m->rect.contains(row, col)) return !needHitTest || m->hitTest;
  return false;
}

bool cellVisible(int row, int col) {
  const WindowEntry* current = state().current;
  if (!current || overOpenArea(row, col, false)) return false;
  for (const WindowEntry* e = current->prev; e; e = e->prev)
    if (!e->hidden() && e->shownArea().contains(row, col)) return false;
  return true;
}

}  // namespace orb::engine
