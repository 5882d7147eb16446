#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "support/error_recorder.hpp"

namespace orb::engine::testing {
namespace {

using RepaintTest = EngineTest;

TEST_F(RepaintTest, TheDesktopStartsWithWhatTheScreenShowed) {
  VWEND();
  screen::dispOutAt(0, 0, "before the engine", 0x5A);
  screen::dispOutAt(24, 70, "last", 0x07);
  const auto before = video();
  VWINIT();
  VWREPAREA(-5, -5, 100, 100);
  EXPECT_EQ(video(), before);
  EXPECT_EQ(imageRow(0, 0, 0, 6), "before");
}

TEST_F(RepaintTest, OverlappingWindowsOverTheDesktopWithAHiddenOneBetween) {
  open({.handle = 2, .area = {3, 3, 12, 40}, .attr = 0x2F});
  ASSERT_TRUE(VWADD(3, false, false, 0x3F, false, 10, 10, 0, 0, 24, 79));  // hidden
  open({.handle = 1, .area = {5, 20, 15, 60}, .attr = 0x4F});
  VWREPAREA(0, 0, 24, 79);
  EXPECT_EQ(user.attrAt(6, 21), 0x4F);  // window 1 over window 2
  EXPECT_EQ(user.attrAt(4, 4), 0x2F);
  EXPECT_EQ(user.attrAt(14, 4), 0x07);
  EXPECT_EQ(user.attrAt(0, 0), 0x07);
}

TEST_F(RepaintTest, AMinimisedWindowShowsOnlyItsFrameImage) {
  open({.handle = 1, .area = {5, 20, 15, 60}});
  writeAt(0, 0, "client");
  VWSETOUT(1, true);
  writeAt(0, 0, "ICON-LABEL");
  ASSERT_TRUE(VWCHGAREA(1, 3, 23, 0, 24, 9));
  ASSERT_TRUE(VWCHGSTAT(1, 3));
  VWREPAREA(0, 0, 24, 79);
  EXPECT_EQ(screenText(23, 0, 10), "ICON-LABEL");
  EXPECT_EQ(user.charAt(24, 1), ' ');  // the frame image's own cell, not the client's "c"
  EXPECT_EQ(user.attrAt(6, 21), 0x07);
}

TEST_F(RepaintTest, ScrollingTheViewMovesTheContentInsideTheFrame) {
  open({.handle = 1, .area = {5, 20, 15, 60}, .rows = 20});
  for (int r = 0; r < 20; ++r) writeAt(r, 0, "row " + std::to_string(r));
  VWSETOUT(1, true);
  screen::dispBox(0, 0, 10, 40, "#");
  VWSETOUT(1);
  EXPECT_EQ(screenText(6, 21, 5), "row 0");
  ASSERT_TRUE(VWSCROLLIM(1, 0));
  VWREPAREA(5, 20, 15, 60);
  EXPECT_EQ(screenText(6, 21, 5), "row 1");
  EXPECT_EQ(screenText(14, 21, 5), "row 9");
  EXPECT_EQ(screenText(5, 20, 3), "###");
  EXPECT_EQ(screenText(15, 20, 3), "###");
  EXPECT_TRUE(VWREFIM());  // the direct refresh agrees
  EXPECT_EQ(screenText(6, 21, 5), "row 1");
}

TEST_F(RepaintTest, ScrollImTargets) {
  open({.handle = 1, .area = {5, 20, 15, 60}, .rows = 20});
  EXPECT_FALSE(VWSCROLLIM(1, 1, 0, 1));  // not the desktop
  EXPECT_FALSE(VWSCROLLIM(1, 1, 9, 1));
  EXPECT_TRUE(VWSCROLLIM(3, 4, 1, 1));  // the maximised view, while normal
  const WindowEntry& w = *findEntry(1);
  EXPECT_EQ(w.view[0].originRow, 3);
  EXPECT_EQ(w.view[0].originCol, 4);
  EXPECT_EQ(w.view[1].originRow, 0);
  EXPECT_TRUE(VWSCROLLIM(2, 0));  // the current status
  EXPECT_EQ(w.view[1].originRow, 2);
  rt::testing::ErrorRecorder errors(false);
  EXPECT_FALSE(VWSCROLLIM(1, 1, 1, 4));
  EXPECT_EQ(errors.errors.size(), 1u);
}

TEST_F(RepaintTest, DirectRefreshOnlyForTheTopWindow) {
  open({.handle = 2, .area = {3, 3, 12, 40}});
  open({.handle = 1, .area = {5, 20, 15, 60}});
  VWSETOUT(2);
  EXPECT_FALSE(VWREFIM());
  VWSETOUT(1);
  DISPBEGIN();
  writeAt(0, 0, "later");
  EXPECT_TRUE(VWREFIM());  // batching: nothing yet
  EXPECT_NE(screenText(6, 21, 5), "later");
  DISPEND();
  EXPECT_EQ(screenText(6, 21, 5), "later");
}

TEST_F(RepaintTest, BoxAttrIsClampedToTheFrameImage) {
  open({.handle = 1, .area = {5, 20, 15, 60}, .rows = 9, .cols = 39});  // frame image 11 × 41
  VWSETOUT(1, true);
  screen::dispBox(0, 0, 10, 40, "#");
  const auto before = video();
  VWBOXATTR(-5, 38, 50, 200, 0x6E);
  VWSETOUT(1);
  EXPECT_EQ(changedCells(before), 0);  // nothing is shown
  VWREPAREA(0, 0, 24, 79);
  EXPECT_EQ(user.attrAt(5, 58), 0x6E);
  EXPECT_EQ(user.attrAt(15, 60), 0x6E);
  EXPECT_EQ(user.attrAt(5, 57), screen::standardAttr());
  EXPECT_EQ(user.charAt(5, 60), '#');    // characters stay
  EXPECT_EQ(user.attrAt(10, 58), 0x1F);  // client cells come from the client image
  EXPECT_EQ(user.attrAt(5, 61), 0x07);
  rt::testing::ErrorRecorder errors(false);
  VWBOXATTR(0, 0, 1, 1, 256);
  EXPECT_EQ(errors.errors.size(), 1u);
}

TEST_F(RepaintTest, ClearBoxBlanksTheFrameImage) {
  open({.handle = 1, .area = {5, 20, 15, 60}});
  VWSETOUT(1, true);
  screen::dispBox(0, 0, 10, 40, "#");
  VWCLEARBOX();
  VWSETOUT(1);
  VWREPAREA(0, 0, 24, 79);
  EXPECT_EQ(user.charAt(5, 20), ' ');
  EXPECT_EQ(user.attrAt(5, 20), 0x07);
  EXPECT_EQ(user.attrAt(6, 21), 0x1F);
}

}  // namespace
}  // namespace orb::engine::testing
