// The terminal renderer's output for the two cases that matter: a screen
// where every cell changed (a mode switch, a full repaint) and the one-cell
// change of typing, in 24-bit and 16-colour form; the one-cell change also
// as the machine hands it over, with its row stamped.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/terminal_renderer.hpp"

namespace {

using orb::display::ColorDepth;
using orb::display::TerminalRenderer;

constexpr int kRows = 25, kCols = 80;

// Two screens that differ in every cell, character and colour.
struct Screens {
  std::vector<uint8_t> cells[2];
  Screens() {
    for (int s = 0; s < 2; ++s) {
      cells[s].resize(kRows * kCols * 2);
      for (int i = 0; i < kRows * kCols; ++i) {
        cells[s][2 * i] = static_cast<uint8_t>(s == 0 ? 'A' + i % 26 : 0xB0 + i % 16);
        cells[s][2 * i + 1] = static_cast<uint8_t>(s == 0 ? 0x1F + (i % 7) : 0x70 + (i % 5));
      }
    }
  }
};

orb::machine::Frame frameOf(std::vector<uint8_t>& cells) {
  orb::machine::Frame f;
  f.rows = kRows;
  f.cols = kCols;
  f.cells = cells.data();
  f.cursorRow = 12;
  f.cursorCol = 40;
  return f;
}

void fullScreen(benchmark::State& state, ColorDepth depth) {
  Screens screens;
  TerminalRenderer r(depth);
  size_t bytes = 0;
  int which = 0;
  r.render(frameOf(screens.cells[1]));
  for (auto _ : state) {
    const std::string out = r.render(frameOf(screens.cells[which]));
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
    which ^= 1;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void oneCell(benchmark::State& state, ColorDepth depth) {
  Screens screens;
  auto& cells = screens.cells[0];
  TerminalRenderer r(depth);
  r.render(frameOf(cells));
  size_t bytes = 0;
  const int cell = 2 * (10 * kCols + 33);
  for (auto _ : state) {
    cells[cell] = cells[cell] == 'x' ? 'y' : 'x';
    const std::string out = r.render(frameOf(cells));
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The same change written into the machine, which stamps its row: the
// renderer looks at that row alone.
void oneCellStamped(benchmark::State& state, ColorDepth depth) {
  orb::machine::Machine m(std::make_shared<orb::machine::VirtualClock>());
  TerminalRenderer r(depth, orb::display::featuresFrom("tmux-256color", nullptr));
  r.render(m.frame());
  size_t bytes = 0;
  const int cell = 2 * (10 * kCols + 33);
  for (auto _ : state) {
    uint8_t* text = m.textRows(10, 10);
    text[cell] = text[cell] == 'x' ? 'y' : 'x';
    const std::string out = r.render(m.frame());
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK_CAPTURE(oneCellStamped, truecolor, ColorDepth::TrueColor);
BENCHMARK_CAPTURE(oneCellStamped, ansi16, ColorDepth::Ansi16);
BENCHMARK_CAPTURE(fullScreen, truecolor, ColorDepth::TrueColor);
BENCHMARK_CAPTURE(fullScreen, ansi16, ColorDepth::Ansi16);
BENCHMARK_CAPTURE(oneCell, truecolor, ColorDepth::TrueColor);
BENCHMARK_CAPTURE(oneCell, ansi16, ColorDepth::Ansi16);

}  // namespace
