#include <gtest/gtest.h>

#include "engine/compose.hpp"
#include "engine_fixture.hpp"
#include "support/error_recorder.hpp"

namespace orb::engine::testing {
namespace {

using OutputTest = EngineTest;

TEST_F(OutputTest, WritesAreClippedAtTheImageEdges) {
  // Maximised: an 8 × 78 image in the area (0, 0, 9, 79); image cell (r, c) shows at (r + 1, c + 1).
  struct Case {
    int row, col;
    std::string text;
    int storedAt;  // image column of the first stored character, -1: none
    std::string stored;
    int cursorCol;
  };
  const Case cases[] = {
      {0, 76, "ABCDE", 76, "AB", 78},                             // the rest is dropped, the cursor ends past the edge
      {1, -2, "ABCDE", 0, "CDE", 3},                              // left of column 0 dropped
      {2, 0, "", -1, "", 0},          {-1, 0, "ABC", -1, "", 0},  // rows outside the image change nothing
      {8, 0, "ABC", -1, "", 0},       {3, 80, "AB", -1, "", 80},
  };
  open({.handle = 1, .area = {0, 0, 9, 79}, .rows = 8, .cols = 78, .status = 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.row) + "," + std::to_string(c.col));
    const auto before = video();
    writeAt(c.row, c.col, c.text, 0x4E);
    EXPECT_EQ(changedCells(before), static_cast<int>(c.stored.size()));
    if (c.storedAt >= 0) {
      const int n = static_cast<int>(c.stored.size());
      EXPECT_EQ(imageRow(1, c.row, c.storedAt, n), c.stored);
      EXPECT_EQ(screenText(c.row + 1, c.storedAt + 1, n), c.stored);
      EXPECT_EQ(user.attrAt(c.row + 1, c.storedAt + 1), 0x4E);
    }
    EXPECT_EQ(screen::row(), c.row);
    EXPECT_EQ(screen::col(), c.cursorCol);
  }
}

TEST_F(OutputTest, TextUnderACoveringWindowShowsWhenTheWindowIsRaised) {
  open({.handle = 2, .area = {3, 3, 12, 40}});
  open({.handle = 1, .area = {5, 20, 15, 60}});
  VWSETOUT(2);
  const auto before = video();
  writeAt(4, 10, "0123456789ABCDEFGHIJ");  // screen row 8 from column 14; window 1 begins at column 20
  EXPECT_EQ(changedCells(before), 6);
  EXPECT_EQ(screenText(8, 14, 6), "012345");
  EXPECT_EQ(imageRow(2, 4, 10, 20), "0123456789ABCDEFGHIJ");
  ASSERT_TRUE(VWSELECT(2));
  VWREPAREA(3, 3, 12, 40);
  EXPECT_EQ(screenText(8, 14, 20), "0123456789ABCDEFGHIJ");
  EXPECT_EQ(VWOVERWHO(8, 25), 2);
}

TEST_F(OutputTest, HiddenAndMinimisedWindowsChangeOnlyTheirImages) {
  open({.handle = 1, .area = {5, 20, 15, 60}});
  ASSERT_TRUE(VWCHGAREA(1, 3, 24, 0, 24, 9));
  for (int status : {3, 100}) {
    SCOPED_TRACE(status);
    ASSERT_TRUE(VWCHGSTAT(1, status));
    VWREPAREA(0, 0, 24, 79);
    screen::setPos(1, 1);
    const auto before = video();
    VWOUT("unseen", 0x1F);
    EXPECT_EQ(changedCells(before), 0);
    EXPECT_EQ(imageRow(1, 1, 1, 6), "unseen");
    EXPECT_EQ(screen::col(), status == 3 ? 1 : 7);  // a minimised window's cursor stays
  }
}

TEST_F(OutputTest, FrameOutputWritesFrameCellsAndKeepsItsCursor) {
  open({.handle = 1, .area = {5, 20, 15, 60}});
  VWSETOUT(1, true);
  writeAt(0, 2, "Title");
  EXPECT_EQ(screenText(5, 22, 5), "Title");
  EXPECT_EQ(screen::col(), 2);
  writeAt(10, 40, "ABC");  // the bottom-right corner cell of the area
  EXPECT_EQ(screenText(15, 60, 1), "A");
  VWSETOUT(1);
  EXPECT_EQ(screen::col(), 0);  // the window cursor did not move
}

TEST_F(OutputTest, NestedBatchesRepaintOnceAtTheOutermostEnd) {
  open({.handle = 1, .area = {5, 20, 15, 60}});
  int repaints = 0;
  const auto previous = setPaintObserver({.paint = {}, .repaint = [&](const Rect&) { ++repaints; }});
  const auto before = video();
  DISPBEGIN();
  DISPBEGIN();
  writeAt(0, 0, "batched");
  screen::qqOut("\r\nmore");
  screen::scroll(3, 0, 4, 10, 1, 0);
  DISPEND();
  EXPECT_EQ(changedCells(before), 0);
  EXPECT_EQ(repaints, 0);
  DISPEND();
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(screenText(6, 21, 7), "batched");
  EXPECT_EQ(screenText(7, 21, 4), "more");
  DISPEND();  // without a DISPBEGIN: nothing
  EXPECT_EQ(repaints, 1);
  writeAt(2, 0, "at once");
  EXPECT_EQ(screenText(8, 21, 7), "at once");
  setPaintObserver(previous);
}

TEST_F(OutputTest, DispEndOfAHiddenWindowRepaintsNothing) {
  ASSERT_TRUE(VWADD(1, false, false, 0x1F, false, 5, 10, 2, 2, 8, 13));
  int repaints = 0;
  const auto previous = setPaintObserver({.paint = {}, .repaint = [&](const Rect&) { ++repaints; }});
  DISPBEGIN();
  DISPEND();
  EXPECT_EQ(repaints, 0);
  setPaintObserver(previous);
}

TEST_F(OutputTest, TheHardwareCursorFollowsTheTopWindow) {
  open({.handle = 2, .area = {3, 3, 12, 40}});
  open({.handle = 1, .area = {5, 20, 15, 60}});
  auto cursor = [&] { return user.machine().frame(); };
  screen::setCursor(1);
  screen::setPos(2, 3);
  EXPECT_TRUE(cursor().cursorVisible);
  EXPECT_EQ(cursor().cursorRow, 8);
  EXPECT_EQ(cursor().cursorCol, 24);
  screen::setPos(20, 3);  // outside the client zone
  EXPECT_FALSE(cursor().cursorVisible);
  screen::setPos(0, 0);
  EXPECT_TRUE(cursor().cursorVisible);
  VWSETOUT(2);
  screen::setPos(1, 1);  // not the top window: the cursor stays
  EXPECT_EQ(cursor().cursorRow, 6);
  EXPECT_EQ(cursor().cursorCol, 21);
  ASSERT_TRUE(VWSELECT(2));  // shape 0: no cursor
  EXPECT_FALSE(cursor().cursorVisible);
  EXPECT_EQ(screen::setCursor(), 0);
  ASSERT_TRUE(VWSELECT(1));
  EXPECT_TRUE(cursor().cursorVisible);
  EXPECT_EQ(screen::setCursor(), 1);
  ASSERT_TRUE(VWCHGAREA(1, 3, 24, 0, 24, 9));
  ASSERT_TRUE(VWCHGSTAT(1, 3));
  screen::setCursor(1);
  EXPECT_FALSE(cursor().cursorVisible);  // minimised
}

TEST_F(OutputTest, AnAttributeOutsideAByteIsAnError) {
  open({.handle = 1, .area = {5, 20, 15, 60}});
  rt::testing::ErrorRecorder errors(false);
  const auto before = video();
  EXPECT_EQ(VWOUT("x", 256), 0);
  EXPECT_EQ(VWBOX(0, 0, 2, 2, "*", -1), 0);
  EXPECT_EQ(errors.errors.size(), 2u);
  EXPECT_EQ(changedCells(before), 0);
}

TEST_F(OutputTest, WhileOffTheRunTimeWritesTheWholeScreen) {
  open({.handle = 1, .area = {5, 20, 15, 60}});
  EXPECT_TRUE(VONOFF(false));
  screen::dispOutAt(0, 0, "direct");
  EXPECT_EQ(screenText(0, 0, 6), "direct");
  EXPECT_EQ(screen::maxRow(), 24);
  DISPBEGIN();
  EXPECT_EQ(screen::dispCount(), 1);
  DISPEND();
  EXPECT_EQ(screen::dispCount(), 0);
  EXPECT_FALSE(VONOFF(true));
  EXPECT_EQ(imageRow(0, 0, 0, 6), std::string(6, ' '));  // the desktop image did not see it
  VWEND();
  EXPECT_EQ(&screen::terminal(), &screen::directTerminal());
}

}  // namespace
}  // namespace orb::engine::testing
