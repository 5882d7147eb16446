// The sdl display in SDL's offscreen driver (software renderer): drawing and
// presenting a frame where every cell changed, at 25 and 50 rows, and the
// one-cell change of typing. Each iteration is a whole present: the glyph
// raster, the texture update and the window's present.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/display/sdl.hpp"
#include "platform/machine/machine.hpp"

namespace {

using orb::display::makeSdlDisplay;
using orb::display::SdlDisplay;
using orb::machine::Machine;

std::unique_ptr<SdlDisplay> openOffscreen() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return makeSdlDisplay({1, ""});
}

// Every cell a different character and colour from the screen before.
void fillScreen(Machine& m, int which) {
  uint8_t* t = m.textMemory();
  for (int i = 0; i < m.rows() * m.cols(); ++i) {
    t[2 * i] = static_cast<uint8_t>(which ? 0xB0 + i % 16 : 'A' + i % 26);
    t[2 * i + 1] = static_cast<uint8_t>(which ? 0x70 + i % 5 : 0x1F + i % 7);
  }
}

void fullFrame(benchmark::State& state, bool fiftyRows) {
  if (!orb::display::sdlBuiltIn()) {
    state.SkipWithError("this build has no sdl display");
    return;
  }
  Machine m;
  if (fiftyRows) {
    orb::machine::Regs r;
    r.ax = 0x1112;  // the 8-line font: 50 rows
    m.int10(r);
  }
  const auto d = openOffscreen();
  int which = 0;
  for (auto _ : state) {
    fillScreen(m, which);
    d->present(m);
    which ^= 1;
  }
  state.counters["rows"] = m.rows();
}

void BM_SdlFullFrame80x25(benchmark::State& state) { fullFrame(state, false); }
void BM_SdlFullFrame80x50(benchmark::State& state) { fullFrame(state, true); }

void BM_SdlOneCell(benchmark::State& state) {
  if (!orb::display::sdlBuiltIn()) {
    state.SkipWithError("this build has no sdl display");
    return;
  }
  Machine m;
  const auto d = openOffscreen();
  fillScreen(m, 0);
  d->present(m);
  uint8_t* cell = m.textMemory() + (12 * 80 + 40) * 2;
  for (auto _ : state) {
    *cell = *cell == 'x' ? 'y' : 'x';
    d->present(m);
  }
}

BENCHMARK(BM_SdlFullFrame80x25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlFullFrame80x50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
