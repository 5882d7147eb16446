// What the terminal display writes and lets through, without a terminal:
// the machine's bells and speaker tones as the terminal's bell.
#include "platform/display/terminal_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace orb::display
