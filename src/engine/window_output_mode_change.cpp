// The video mode change while the engine is on: the desktop image follows
// the new screen size; other windows keep theirs and are shown again at once
// (the switch cleared video memory).
#include "engine/compose.hpp"
#include "engine/cursor.hpp"
#include "engine/engine_state.hpp"
#include "engine/pointer_hooks.hpp"
#include "engine/window_output.hpp"
#include "orbel/platform/screen/terminal.hpp"
#include "platform/machine/machine.hpp"

namespace orb::engine {

namespace {

void runHook(const std::function<void()>& f) {
  if (f) f();
}

void resizeDesktop() {
  auto& s = state();
  WindowEntry& d = *s.desktop;
  const bool current = s.current == &d;
  if (current) unpinCurrent();
  releaseImage(d.clientImage);
  d.clientImage = d.frameBlock->frameImage = allocateImage(s.screenRows, s.screenCols);
  d.view[0] = d.view[1] = View{0, 0, s.screenRows, s.screenCols};
  d.frameBlock->area[areaSlot(WindowStatus::kMaximized)] = screenRect();
  d.frameBlock->frameRows = s.screenRows;
  d.frameBlock->frameCols = s.screenCols;
  shapeChanged();
  {
    const BlockPin image(d.clientImage);
    fillCells(Image{image.data(), s.screenRows, s.screenCols}, screenRect(), kBlank, kPlainAttr);
  }
  if (current) pinCurrent();
}

}  // namespace

bool changeMode(int rows) {
  if (rows != 25 && rows != 43 && rows != 50) rows = 25;
  runHook(pointerHooks().hide);
  const bool switched = screen::directTerminal().setMode(rows, 80);
  auto& s = state();
  s.screenRows = machine::pc().rows();
  s.screenCols = machine::pc().cols();
  resizeDesktop();
  repaintWithPointerHidden(screenRect());
  s.cursorShown = false;
  updateCursor(true);
  runHook(pointerHooks().modeChanged);
  runHook(pointerHooks().show);
  return switched;
}

}  // namespace orb::engine
