#include <gtest/gtest.h>

#include <vector>

#include "engine/registry.hpp"

namespace orb {
namespace {

// Takes every free handle, runs the check, and gives them all back.
class HandleTest : public ::testing::Test {
 protected:
  ~HandleTest() override {
    for (int h : taken) WNDHNDL(h);
  }
  int take() {
    const int h = WNDHNDL();
    if (h > 0) taken.push_back(h);
    return h;
  }
  std::vector<int> taken;
};

TEST_F(HandleTest, HandsOutFromOneUpAndRunsOutAfter255) {
  for (int expected = 1; expected <= 255; ++expected) ASSERT_EQ(take(), expected);
  EXPECT_EQ(take(), -1);
  EXPECT_EQ(take(), -1);
}

TEST_F(HandleTest, AGivenBackHandleIsTheNextWhenLowest) {
  struct Case {
    std::vector<int> giveBack;
    int expected;
  };
  const Case cases[] = {
      {{7}, 7},     {{200, 9}, 9},         {{16}, 16},  // first bit of the second word
      {{255}, 255}, {{-1, 256, 1000}, -1},              // outside the handles: nothing changes
      {{0}, -1},                                        // the desktop's bit stays set
  };
  for (int i = 0; i < 255; ++i) take();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    for (int h : c.giveBack) WNDHNDL(h);
    EXPECT_EQ(WNDHNDL(), c.expected);
    for (int h : c.giveBack) {
      if (h >= 1 && h <= 255 && h != c.expected) {
        EXPECT_EQ(WNDHNDL(), h);
      }
    }
  }
}

}  // namespace
}  // namespace orb
