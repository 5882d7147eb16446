// What the terminal display writes and lets through, without a terminal:
// the machine's bells and speaker tones as the terminal's bell, and no
// input while the screen cannot be seen.
#include "platform/display/terminal_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/emulator.hpp"

namespace orb::display {
namespace {

struct ScreenFixture : ::testing::Test {
  std::shared_ptr<machine::VirtualClock> clock = std::make_shared<machine::VirtualClock>();
  machine::Machine m{clock};
  TerminalScreen screen{ColorDepth::Ansi16};

  ScreenFixture() { screen.resize({25, 80}); }
  void bell() {
    machine::Regs r;
    r.ax = 0x0E07;  // teletype output of character 7
    m.int10(r);
  }
  static int bellsIn(const std::string& out) { return static_cast<int>(std::count(out.begin(), out.end(), '\a')); }
};

// Bells and tones alike ring the terminal's bell, at most one in
// TerminalScreen::kBellGapMs of the machine's clock; what comes sooner is
// dropped, not saved up.
TEST_F(ScreenFixture, BellsAndTonesRingTheTerminalPaced) {
  static_assert(TerminalScreen::kBellGapMs == 250, "the steps are timed for this gap");
  const struct {
    const char* what;
    int afterMs, bells, tones;
    int rings;
  } steps[] = {
      {"a tone: the click outside a modal window", 0, 0, 1, 1},
      {"a tone too soon after it", 100, 0, 1, 0},
      {"a bell once the gap has passed", 150, 1, 0, 1},
      {"bells and tones in one frame ring once", 300, 2, 3, 1},
      {"just short of the gap", 249, 1, 0, 0},
      {"nothing new: the dropped one is not rung late", 300, 0, 0, 0},
      {"a tone after a quiet while", 0, 0, 1, 1},
  };
  EXPECT_EQ(bellsIn(screen.present(m)), 0) << "the first frame";
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    clock->advanceSeconds(s.afterMs / 1000.0);
    for (int i = 0; i < s.bells; ++i) bell();
    for (int i = 0; i < s.tones; ++i) m.tone(3500, 1);
    EXPECT_EQ(bellsIn(screen.present(m)), s.rings);
  }
}

TEST_F(ScreenFixture, SoundsBeforeTheFirstFrameAreNotRung) {
  bell();
  m.tone(3500, 1);
  EXPECT_EQ(bellsIn(screen.present(m)), 0);
  clock->advanceSeconds(1);
  m.tone(3500, 1);
  EXPECT_EQ(bellsIn(screen.present(m)), 1);
}

// A paste into a full type-ahead buffer beeps like the BIOS, on the same pace.
TEST_F(ScreenFixture, AFullTypeAheadBeepsPaced) {
  screen.present(m);
  while (m.pushKey('x')) {
  }
  const std::vector<InputEvent> paste(50, InputEvent::ofKey('y'));
  EXPECT_EQ(bellsIn(screen.deliver(m, paste)), 1);
  EXPECT_EQ(bellsIn(screen.deliver(m, paste)), 0);
  m.tone(3500, 1);
  EXPECT_EQ(bellsIn(screen.present(m)), 0) << "the beep just rung counts";
  clock->advanceSeconds(0.25);
  EXPECT_EQ(bellsIn(screen.deliver(m, paste)), 1);
}

// While the notice stands in for the screen, the user cannot see what a key
// or a click would act on: both are dropped, not held for later.
TEST_F(ScreenFixture, InputIsDroppedWhileTheScreenDoesNotShow) {
  const struct {
    TermSize size;
    bool presented;  // a frame or the notice went out before the input came
    bool passes;
    MouseReport click{1, 2, 1};  // at screen cell (1, 2) of the centred screen
  } cases[] = {
      {{25, 80}, true, true},   {{60, 200}, true, true, {18, 62, 1}},
      {{0, 0}, true, true},  // size not known: taken to fit
      {{24, 80}, true, false},  {{25, 79}, true, false},
      {{24, 80}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.cols) + "x" + std::to_string(c.size.rows) +
                 (c.presented ? "" : ", not shown yet"));
    machine::Machine fresh{clock};
    TerminalScreen s{ColorDepth::Ansi16};
    s.resize(c.size);
    if (c.presented) s.present(fresh);
    s.deliver(fresh, {InputEvent::ofKey('\t'), InputEvent::ofMouse(c.click)});
    EXPECT_EQ(fresh.pendingKeys(), c.passes ? 1u : 0u);
    EXPECT_EQ(fresh.mouse().buttons(), c.passes ? 1 : 0);
    EXPECT_EQ(fresh.mouse().x(), c.passes ? 2 * 72 : 0);
    EXPECT_EQ(fresh.mouse().y(), c.passes ? 1 * 8 * fresh.charHeight() : 0);
  }
}

// A larger terminal shows the screen centred, the margin blank, and maps
// mouse reports onto the screen; a resize moves it at the next frame.
TEST_F(ScreenFixture, ALargerTerminalShowsTheScreenCentred) {
  const struct {
    TermSize size;
    int top, left;
  } cases[] = {{{40, 120}, 7, 20}, {{25, 81}, 0, 0}, {{26, 80}, 0, 0}, {{50, 200}, 12, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.cols) + "x" + std::to_string(c.size.rows));
    m.textRows(0, 0)[0] = 'Q';
    screen.resize(c.size);
    test::Emulator emu(c.size.rows, c.size.cols);
    emu.write(screen.present(m));
    EXPECT_EQ(emu.cell(c.top, c.left).chars[0], static_cast<uint32_t>('Q'));
    if (c.top > 0) {
      EXPECT_EQ(emu.cell(c.top - 1, c.left).chars[0], 0u);
    }
    if (c.left > 0) {
      EXPECT_EQ(emu.cell(c.top, c.left - 1).chars[0], 0u);
    }
    // A press on the screen's cell (1, 5) (inside the driver's default
    // range), then a report from the margin above and left of the screen.
    screen.deliver(m, {InputEvent::ofMouse({c.top + 1, c.left + 5, 1})});
    EXPECT_EQ(m.mouse().x(), 5 * 72);
    EXPECT_EQ(m.mouse().y(), 1 * 8 * m.charHeight());
    screen.deliver(m, {InputEvent::ofMouse({0, 0, 0})});
    EXPECT_EQ(m.mouse().x(), 0);
    EXPECT_EQ(m.mouse().y(), 0);
  }
}

TEST_F(ScreenFixture, InputPassesAgainOnceTheScreenShows) {
  screen.present(m);
  screen.resize({20, 60});
  EXPECT_NE(screen.present(m).find("too small"), std::string::npos);
  screen.deliver(m, {InputEvent::ofKey('\t'), InputEvent::ofMouse({1, 1, 1})});
  screen.resize({25, 80});
  screen.present(m);
  screen.deliver(m, {InputEvent::ofKey('a'), InputEvent::ofMouse({1, 3, 0})});
  ASSERT_EQ(m.pendingKeys(), 1u) << "the Tab typed meanwhile is gone";
  EXPECT_EQ(m.popKey(), 'a');
  EXPECT_EQ(m.mouse().x(), 3 * 72);
  EXPECT_EQ(m.mouse().buttons(), 0) << "the press meanwhile is gone";
}

}  // namespace
}  // namespace orb::display
