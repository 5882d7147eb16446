#include "engine/compose.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "engine/cells.hpp"
#include "engine/engine_state.hpp"
#include "engine/owner_map.hpp"
#include "engine/pointer_hooks.hpp"

namespace orb::engine {

namespace {

PaintObserver& observer() {
  static PaintObserver o;
  return o;
}

// The visible client cells are refreshed into the frame image, which then
// gives the whole of i.
void paintWindow(const Rect& i, const WindowEntry& w, const Image& work) {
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

void paintArea(const Rect& i, const MenuBarArea& m, const Image& work) {
  copyOrBlank(Image{m.imagePtr, m.rows, m.cols}, i.top - m.rect.top, i.left - m.rect.left, work, i);
}

// The painter's split: each cell of r is painted once, by the highest
// window whose area holds it.
void composeWindows(const Rect& r, const WindowEntry* w, const Image& work) {
  for (; w && !r.empty(); w = w->next) {
    if (w->hidden()) continue;
    const Rect& a = w->shownArea();
    const Rect i = intersect(r, a);
    if (i.empty()) continue;
    paintWindow(i, *w, work);
    if (observer().paint) observer().paint(i, w, nullptr);
    if (const WindowEntry* below = w->next)
      forEachPieceOutside(r, a, i, [below, &work](const Rect& piece) { composeWindows(piece, below, work); });
    return;
  }
}

// The same over the open areas of the top window (an earlier area lies above
// a later one), then the windows.
void composeAreas(const Rect& r, const MenuBarArea* m, const Image& work) {
  for (; m && !r.empty(); m = m->next.get()) {
    if (!m->open) continue;
    const Rect i = intersect(r, m->rect);
    if (i.empty()) continue;
    paintArea(i, *m, work);
    if (observer().paint) observer().paint(i, nullptr, m);
    const MenuBarArea* below = m->next.get();
    forEachPieceOutside(r, m->rect, i, [below, &work](const Rect& piece) { composeAreas(piece, below, work); });
    return;
  }
  composeWindows(r, state().top, work);
}

OwnerMap& ownerMap() {
  static OwnerMap map;
  return map;
}

// What a window paints from, worked out once for a whole composition:
// its images pinned, and where they lie on the screen.
struct Source {
  const WindowEntry* window = nullptr;
  BlockHandle clientHandle = 0, frameHandle = 0;
  Image client, frame;
  Rect area;     // the frame image's cell (0, 0) is the area's top left
  Rect shown;    // the screen cells the client image refreshes (empty: none)
  int clientRow = 0, clientCol = 0;  // the client cell shown at shown's top left
  bool frameCovers = false;          // the frame image holds the whole area
  bool clientInside = false;         // shown maps inside both images: no clipping
};

class Sources {
 public:
  explicit Sources(const std::vector<const WindowEntry*>& windows) : windows_(windows) {
    sources_.resize(windows.size());
    for (Source& s : sources_) s.window = nullptr;  // prepared when first painted from
  }
  ~Sources() {
    for (const Source& s : sources_) {
      if (!s.window) continue;
      imageMemory().unpin(s.clientHandle);
      if (!s.window->isDesktop()) imageMemory().unpin(s.frameHandle);
    }
  }
  Sources(const Sources&) = delete;
  Sources& operator=(const Sources&) = delete;

  const Source& operator[](size_t i) {
    Source& s = sources_[i];
    if (!s.window) prepare(s, *windows_[i]);
    return s;
  }

 private:
  static void prepare(Source& s, const WindowEntry& w) {
    s = Source{};
    s.window = &w;
    s.clientHandle = w.clientImage;
    s.client = Image{imageMemory().pin(w.clientImage), w.imageRows(), w.imageCols()};
    s.area = w.shownArea();
    if (w.isDesktop()) return;
    const FrameBlock& fb = *w.frameBlock;
    s.frameHandle = fb.frameImage;
    s.frame = Image{imageMemory().pin(fb.frameImage), fb.frameRows, fb.frameCols};
    s.frameCovers = s.frame && s.area.rows() <= s.frame.rows && s.area.cols() <= s.frame.cols;
    if (w.minimised() || !s.client) return;
    const Rect zone = w.clientZone();
    const View& v = w.currentView();
    s.shown = intersect(zone, Rect{zone.top, zone.left, zone.top + v.rows - 1, zone.left + v.cols - 1});
    s.clientRow = s.shown.top - zone.top + v.originRow;
    s.clientCol = s.shown.left - zone.left + v.originCol;
    const Rect inClient{s.clientRow, s.clientCol, s.clientRow + s.shown.rows() - 1, s.clientCol + s.shown.cols() - 1};
    s.clientInside = !s.shown.empty() && s.frameCovers && intersect(inClient, s.client.bounds()) == inClient &&
                     s.shown.top >= s.area.top && s.shown.left >= s.area.left && s.shown.bottom <= s.area.bottom &&
                     s.shown.right <= s.area.right;
  }

  const std::vector<const WindowEntry*>& windows_;
  static thread_local std::vector<Source> sources_;
};
thread_local std::vector<Source> Sources::sources_;

// One row's span of cells from its owner, as paintWindow paints a
// rectangle: the visible client cells refreshed into the frame image,
// which then gives the span.
void paintSpan(const Rect& span, const Source& s, const Image& work) {
  if (s.window->isDesktop()) {
    copyOrBlank(s.client, span.top, span.left, work, span);
    return;
  }
  if (span.top >= s.shown.top && span.top <= s.shown.bottom) {
    const int l = std::max(span.left, s.shown.left), r = std::min(span.right, s.shown.right);
    const int cr = s.clientRow + span.top - s.shown.top, cc = s.clientCol + l - s.shown.left;
    if (l <= r && s.clientInside)
      std::memcpy(s.frame.at(span.top - s.area.top, l - s.area.left), s.client.at(cr, cc),
                  static_cast<size_t>(r - l + 1) * 2);
    else if (l <= r)
      copyCells(s.client, cr, cc, s.frame, span.top - s.area.top, l - s.area.left, 1, r - l + 1);
  }
  if (s.frameCovers) {
    std::memcpy(work.at(span.top, span.left), s.frame.at(span.top - s.area.top, span.left - s.area.left),
                static_cast<size_t>(span.cols()) * 2);
  } else {
    copyOrBlank(s.frame, span.top - s.area.top, span.left - s.area.left, work, span);
  }
}

// The same painting by the owner map: each cell of r once, by its owner,
// row span by row span.
void composeByOwners(const Rect& r, const Image& work) {
  const OwnerMap& map = currentOwners();
  Sources sources(map.windows());
  for (int row = r.top; row <= r.bottom; ++row) {
    for (const OwnerSpan& o : map.row(row)) {
      if (o.right < r.left || o.left > r.right) continue;
      const Rect span{row, std::max(o.left, r.left), row, std::min(o.right, r.right)};
      const Source& s = sources[static_cast<size_t>(o.owner)];
      paintSpan(span, s, work);
      if (observer().paint) observer().paint(span, s.window, nullptr);
    }
  }
}

}  // namespace

namespace {

void repaint(const Rect& rIn, bool guardPointer) {
  const auto& s = state();
  const Rect r = intersect(rIn, screenRect());
  if (r.empty() || !started() || !s.top) return;
  {
    // Each cell is painted once, straight into video memory.
    std::optional<PointerGuard> pointer;
    if (guardPointer) pointer.emplace();
    const Image video = videoImage(r);
    if (s.top->openMenus != 0) composeAreas(r, s.top->menuList.get(), video);
    else composeByOwners(r, video);
  }
  if (observer().repaint) observer().repaint(r);
}

}  // namespace

void repaintScreen(const Rect& r) { repaint(r, true); }

void repaintWithPointerHidden(const Rect& r) { repaint(r, false); }

const OwnerMap& currentOwners() {
  OwnerMap& map = ownerMap();
  map.update(state().top, state().screenRows, state().screenCols);
  return map;
}

PaintObserver setPaintObserver(PaintObserver o) { return std::exchange(observer(), std::move(o)); }

}  // namespace orb::engine
