#include "engine/compose.hpp"

#include <utility>

#include "engine/cells.hpp"
#include "engine/engine_state.hpp"
#include "engine/pointer_hooks.hpp"

namespace orb::engine {

namespace {

PaintObserver& observer() {
  static PaintObserver o;
  return o;
}

// The visible client cells are refreshed into the frame image, which then
// gives the whole of i.
void paintWindow(const Rect& i, const WindowEntry& w) {
  const Image work = workImage();
  const Rect& a = w.shownArea();
  if (w.isDesktop()) {
    const BlockPin image(w.clientImage);
    copyOrBlank(Image{image.data(), w.imageRows(), w.imageCols()}, i.top, i.left, work, i);
    return;
  }
  const FrameBlock& fb = *w.frameBlock;
  const BlockPin client(w.clientImage), frame(fb.frameImage);
  const Image frameImg{frame.data(), fb.frameRows, fb.frameCols};
  if (!w.minimised()) {
    const Rect zone = w.clientZone();
    const View& v = w.currentView();
    const Rect shown = intersect(intersect(i, zone), Rect{zone.top, zone.left, zone.top + v.rows - 1, zone.left + v.cols - 1});
    if (!shown.empty())
      copyCells(Image{client.data(), w.imageRows(), w.imageCols()}, shown.top - zone.top + v.originRow,
                shown.left - zone.left + v.originCol, frameImg, shown.top - a.top, shown.left - a.left, shown.rows(),
                shown.cols());
  }
  copyOrBlank(frameImg, i.top - a.top, i.left - a.left, work, i);
}

void paintArea(const Rect& i, const MenuBarArea& m) {
  copyOrBlank(Image{m.imagePtr, m.rows, m.cols}, i.top - m.rect.top, i.left - m.rect.left, workImage(), i);
}

// The painter's split: each cell of r is painted once, by the highest
// window whose area holds it.
void composeWindows(const Rect& r, const WindowEntry* w) {
  for (; w && !r.empty(); w = w->next) {
    if (w->hidden()) continue;
    const Rect& a = w->shownArea();
    const Rect i = intersect(r, a);
    if (i.empty()) continue;
    paintWindow(i, *w);
    if (observer().paint) observer().paint(i, w, nullptr);
    if (const WindowEntry* below = w->next)
      forEachPieceOutside(r, a, i, [below](const Rect& piece) { composeWindows(piece, below); });
    return;
  }
}

// The same over the open areas of the top window (an earlier area lies above
// a later one), then the windows.
void composeAreas(const Rect& r, const MenuBarArea* m) {
  for (; m && !r.empty(); m = m->next.get()) {
    if (!m->open) continue;
    const Rect i = intersect(r, m->rect);
    if (i.empty()) continue;
    paintArea(i, *m);
    if (observer().paint) observer().paint(i, nullptr, m);
    const MenuBarArea* below = m->next.get();
    forEachPieceOutside(r, m->rect, i, [below](const Rect& piece) { composeAreas(piece, below); });
    return;
  }
  composeWindows(r, state().top);
}

}  // namespace

void repaintScreen(const Rect& rIn) {
  const auto& s = state();
  const Rect r = intersect(rIn, screenRect());
  if (r.empty() || !s.workPtr || !s.top) return;
  if (s.top->openMenus != 0) composeAreas(r, s.top->menuList.get());
  else composeWindows(r, s.top);
  {
    const PointerGuard pointer;
    copyCells(workImage(), r.top, r.left, videoImage(r), r.top, r.left, r.rows(), r.cols());
  }
  if (observer().repaint) observer().repaint(r);
}

PaintObserver setPaintObserver(PaintObserver o) { return std::exchange(observer(), std::move(o)); }

}  // namespace orb::engine
