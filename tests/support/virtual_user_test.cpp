/*
 * Checks the virtual user itself with small programs: that turns pass back and forth, that a
 * waiting program is unwound at the end, that its exceptions surface in the test, and that mouse
 * and clock do just what the test asks. Most cases need no screen content beyond the echoed key.
 */
#include "support/virtual_user.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbel/platform/rt/codepage.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "platform/screen/keyboard.hpp"

namespace orb::testing {
namespace {

// A small program with an event loop of its own: echoes keys until Esc.
void echoLoop(std::vector<int>& seen) {
  for (;;) {
    const int k = screen::inkey(0);
    if (k == 27) return;
    seen.push_back(k);
    // The trailing blanks wipe the rest of a longer number shown before.
    screen::dispOutAt(0, 0, "last " + std::to_string(k) + "   ");
  }
}

TEST(VirtualUser, DrivesAProgramStepByStep) {
  VirtualUser user;
  std::vector<int> seen;
  user.start([&] { echoLoop(seen); });
  EXPECT_FALSE(user.finished());
  EXPECT_TRUE(seen.empty());

  user.key("F10");
  user.runUntilIdle();
  EXPECT_EQ(seen, std::vector<int>{-9});
  EXPECT_TRUE(user.shows("last -9"));
  EXPECT_EQ(user.find("last"), (std::pair{0, 0}));

  user.typeText("aé");
  user.runUntilIdle();
  EXPECT_EQ(seen, (std::vector<int>{-9, 'a', 0x82}));
  EXPECT_EQ(user.lastIdleTimeout(), -1);

  user.key("Esc");
  user.runUntilIdle();
  EXPECT_TRUE(user.finished());
}

TEST(VirtualUser, AbandonsAWaitingProgramCleanly) {
  bool unwound = false;
  {
    VirtualUser user;
    user.start([&] {
      struct Guard {
        bool& flag;
        ~Guard() { flag = true; }
      } guard{unwound};
      // The program is still waiting here when user is destroyed; the wait throws, so Guard's
      // destructor runs and the next line does not.
      screen::inkey(0);
      ADD_FAILURE() << "the program should not get a key";
    });
  }
  EXPECT_TRUE(unwound);
}

TEST(VirtualUser, ProgramFailuresReachTheTest) {
  VirtualUser user;
  // The program ends in its first turn, so start itself rethrows.
  EXPECT_THROW(user.start([] { throw std::runtime_error("boom"); }), std::runtime_error);
}

TEST(VirtualUser, MouseReportsArriveInDriverUnits) {
  VirtualUser user;
  std::vector<std::pair<uint16_t, uint16_t>> got;
  machine::Regs r;
  // Functions 7 and 8 set the horizontal and vertical ranges, 0 to 5759 and 0 to 3199, and
  // function 0x0C installs the handler.
  r.ax = 0x07, r.cx = 0, r.dx = 80 * 72 - 1;
  user.machine().int33(r);
  r.ax = 0x08, r.cx = 0, r.dx = 25 * 128 - 1;
  user.machine().int33(r);
  r.ax = 0x0C;
  r.cx = 0x7F;
  r.handler = [&](uint16_t mask, uint16_t, uint16_t x, uint16_t y) {
    got.emplace_back(mask, static_cast<uint16_t>((y / 128) * 100 + x / 72));
  };
  user.machine().int33(r);
  user.click(3, 7);
  // Move, press, release. The release first reports the same position with the same buttons, which
  // changes nothing and calls no handler. Cell (3, 7) encodes as 3 * 100 + 7 = 307.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], (std::pair<uint16_t, uint16_t>{0x01, 307}));
  EXPECT_EQ(got[1].first, 0x02);
  EXPECT_EQ(got[2].first, 0x04);
}

TEST(VirtualUser, ClockMovesOnlyWhenAdvanced) {
  VirtualUser user;
  const uint32_t t0 = user.clock().ticks();
  EXPECT_EQ(user.clock().ticks(), t0);
  user.advanceTicks(4);
  EXPECT_EQ(user.clock().ticks(), t0 + 4);
}

}  // namespace
}  // namespace orb::testing
