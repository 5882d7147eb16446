// The screen engine: recomposing a whole 80 × 50 screen under 30 overlapping
// windows from the owner map, beside a plain bottom-up painter, the bare
// copies of the owner map's spans and a bare copy of the screen's bytes
// (the floors); and one short write into an uncovered and into a covered
// window, the latter also followed by recomposing the screen.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cells.hpp"
#include "engine/engine.hpp"
#include "engine/compose.hpp"
#include "engine/engine_state.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "platform/machine/machine.hpp"

namespace {

using namespace orb;
using orb::engine::Rect;

constexpr int kRows = 50, kCols = 80, kWindows = 30;
constexpr double kCells = kRows * kCols;

// A started engine on a 50-row screen with 30 overlapping windows, filled
// with text, the first one at the bottom.
class Desk {
 public:
  Desk() {
    machine::setPc(std::make_unique<machine::Machine>(std::make_shared<machine::VirtualClock>()));
    VWINIT();
    screen::setMode(kRows, kCols);
    std::mt19937 gen(7);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    for (int h = 1; h <= kWindows; ++h) {
      const int top = rnd(0, kRows - 12), left = rnd(0, kCols - 30);
      const int bottom = top + rnd(6, 20), right = left + rnd(20, 50);
      VWADD(h, false, false, rnd(1, 255), false, bottom - top - 1, right - left - 1, top, left, bottom, right);
      VWSETOUT(h, true);
      screen::dispBox(0, 0, bottom - top, right - left, screen::kDoubleBox, 0x1F);
      VWSETOUT(h);
      for (int r = 0; r < bottom - top - 1; ++r)
        screen::dispOutAt(r, 0, std::string(static_cast<size_t>(right - left), static_cast<char>('A' + h % 26)));
      VWCHGSTAT(h, 2);
    }
    VWREPAREA(0, 0, kRows - 1, kCols - 1);
  }
  ~Desk() {
    VWEND();
    machine::setPc(nullptr);
  }
};

// Time per screen cell (seconds, shown with an SI prefix: 1.6n is 1.6 ns).
void cellCounter(benchmark::State& state) {
  state.counters["per_cell"] =
      benchmark::Counter(kCells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RepaintOwners(benchmark::State& state) {
  const Desk desk;
  for (auto _ : state) {
    VWREPAREA(0, 0, kRows - 1, kCols - 1);
    benchmark::DoNotOptimize(std::as_const(machine::pc()).textMemory()[0]);
  }
  cellCounter(state);
}
BENCHMARK(BM_RepaintOwners);

// Every visible window painted whole from the bottom up: cells under several
// windows are painted several times.
void referencePaint(std::vector<uint8_t>& buffer) {
  using namespace orb::engine;
  const Image work{buffer.data(), kRows, kCols};
  const Rect screen{0, 0, kRows - 1, kCols - 1};
  for (const WindowEntry* w = state().desktop; w; w = w->prev) {
    if (w->hidden()) continue;
    const Rect& a = *w->currentArea();
    const Rect i = intersect(a, screen);
    const BlockPin client(w->clientImage), frame(w->frameBlock->frameImage);
    const Image clientImg{client.data(), w->imageRows(), w->imageCols()};
    if (w->isDesktop()) {
      copyCells(clientImg, i.top, i.left, work, i.top, i.left, i.rows(), i.cols());
      continue;
    }
    const Image frameImg{frame.data(), w->frameBlock->frameRows, w->frameBlock->frameCols};
    const Rect zone = w->clientZone();
    const View& v = w->currentView();
    const Rect shown =
        intersect(intersect(i, zone), Rect{zone.top, zone.left, zone.top + v.rows - 1, zone.left + v.cols - 1});
    copyCells(clientImg, shown.top - zone.top + v.originRow, shown.left - zone.left + v.originCol, frameImg,
              shown.top - a.top, shown.left - a.left, shown.rows(), shown.cols());
    copyCells(frameImg, i.top - a.top, i.left - a.left, work, i.top, i.left, i.rows(), i.cols());
  }
  std::memcpy(machine::pc().textMemory(), buffer.data(), buffer.size());
}

void BM_RepaintReference(benchmark::State& state) {
  const Desk desk;
  std::vector<uint8_t> buffer(static_cast<size_t>(kCells * 2));
  for (auto _ : state) {
    referencePaint(buffer);
    benchmark::DoNotOptimize(std::as_const(machine::pc()).textMemory()[0]);
  }
  cellCounter(state);
}
BENCHMARK(BM_RepaintReference);

void BM_ScreenCopyFloor(benchmark::State& state) {
  const Desk desk;
  std::vector<uint8_t> buffer(static_cast<size_t>(kCells * 2), 0x20);
  for (auto _ : state) {
    std::memcpy(machine::pc().textMemory(), buffer.data(), buffer.size());
    benchmark::ClobberMemory();
  }
  cellCounter(state);
}
BENCHMARK(BM_ScreenCopyFloor);

// The owner map's spans copied from their images with nothing else: no
// pins, no clipping, no map to check.
void BM_SpanCopyFloor(benchmark::State& state) {
  const Desk desk;
  using namespace orb::engine;
  struct Copy {
    uint8_t* to;
    const uint8_t* from;
    size_t bytes;
  };
  std::vector<Copy> copies;
  std::vector<BlockHandle> pinned;
  const OwnerMap& map = currentOwners();
  uint8_t* video = machine::pc().textMemory();
  for (int r = 0; r < kRows; ++r)
    for (const OwnerSpan& o : map.row(r)) {
      if (o.from < 0) continue;
      const WindowEntry& w = *map.windows()[static_cast<size_t>(o.owner)];
      const BlockHandle h = w.isDesktop() ? w.clientImage : w.frameBlock->frameImage;
      pinned.push_back(h);
      copies.push_back({video + (r * kCols + o.left) * 2, imageMemory().pin(h) + o.from * 2,
                        static_cast<size_t>(o.right - o.left + 1) * 2});
    }
  for (auto _ : state) {
    for (const Copy& c : copies) std::memcpy(c.to, c.from, c.bytes);
    benchmark::ClobberMemory();
  }
  for (const BlockHandle h : pinned) imageMemory().unpin(h);
  state.counters["spans"] = static_cast<double>(copies.size());
}
BENCHMARK(BM_SpanCopyFloor);

constexpr std::string_view kText = "Hello, world";

// Where the current output window's client row `row` has a run of the text's
// length whose cells are all visible (or all covered); -1 if none.
int findColumn(int row, bool visible) {
  const auto& w = *orb::engine::state().current;
  const Rect zone = w.clientZone();
  for (int col = 0; col + static_cast<int>(kText.size()) <= w.imageCols(); ++col) {
    bool all = true;
    for (int i = 0; i < static_cast<int>(kText.size()) && all; ++i)
      all = VWCELLVIS(zone.top + row, zone.left + col + i) == visible;
    if (all) return col;
  }
  return -1;
}

// A short text where no other window covers it (the top window), or where
// the windows above cover all of it (the bottom window); with `repaint`,
// the whole screen recomposed after each write, which must take the
// written window's client cells into its frame image again.
void writeBench(benchmark::State& state, bool covered, bool repaint = false) {
  const Desk desk;
  VWSETOUT(covered ? 1 : kWindows);
  int row = 0, col = -1;
  for (; row < orb::engine::state().current->imageRows() && col < 0; ++row) col = findColumn(row, !covered);
  if (col < 0) {
    state.SkipWithError("no such place in the window");
    return;
  }
  --row;
  for (auto _ : state) {
    screen::setPos(row, col);
    VWOUT(kText, 0x4E);
    if (repaint) VWREPAREA(0, 0, kRows - 1, kCols - 1);
  }
}
void BM_WriteUncovered(benchmark::State& state) { writeBench(state, false); }
void BM_WriteCovered(benchmark::State& state) { writeBench(state, true); }
void BM_WriteCoveredThenRepaint(benchmark::State& state) { writeBench(state, true, true); }
BENCHMARK(BM_WriteUncovered);
BENCHMARK(BM_WriteCovered);
BENCHMARK(BM_WriteCoveredThenRepaint);

}  // namespace
