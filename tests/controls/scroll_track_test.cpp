#include "controls/scroll_track.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/error_recorder.hpp"

namespace orb::controls {
namespace {

// A vertical bar on rows 1 to 10: track rows 2 to 9.
TEST(ScrollTrackTest, ThumbCellForAPosition) {
  struct Case {
    double p, m;
    int cell;
  };
  const std::vector<Case> cases = {
      {1, 15, 2}, {15, 15, 9}, {8, 15, 6}, {2, 15, 3}, {14, 15, 9}, {1, 1, 9}, {1, 0, 9}, {1, 2, 2}, {2, 2, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(thumbCell(2, 9, c.p, c.m), c.cell) << c.p << " of " << c.m;
}

TEST(ScrollTrackTest, PositionForACellIsTheInverse) {
  for (int p = 1; p <= 8; ++p) EXPECT_EQ(positionAtCell(2, 9, thumbCell(2, 9, p, 8), 8), p);
  struct Case {
    int cell;
    double m;
    int p;
  };
  const std::vector<Case> cases = {{2, 15, 1}, {9, 15, 15}, {6, 15, 9}, {5, 100, 43}};
  for (const Case& c : cases) EXPECT_EQ(positionAtCell(2, 9, c.cell, c.m), c.p) << c.cell;
}

TEST(ScrollTrackTest, ASingleCellTrackStandsForTheLastPosition) {
  rt::testing::ErrorRecorder errors(rt::Value(0));
  EXPECT_EQ(positionAtCell(4, 4, 4, 12), 12);
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.last().genCode, rt::gen::kZeroDiv);
}

}  // namespace
}  // namespace orb::controls
