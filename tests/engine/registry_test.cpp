#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "support/error_recorder.hpp"

namespace orb::engine::testing {
namespace {

using RegistryTest = EngineTest;

TEST_F(RegistryTest, RegistrationSetsBordersViewsAndAreas) {
  struct Case {
    bool menuBar, helpLine, wideRight;
    int rows, cols;
    Rect normal;
    Border border;
    int viewRows, viewCols;
    Rect maximised;
  };
  const Case cases[] = {
      {false, false, false, 10, 30, {2, 3, 11, 22}, {1, 1, 1, 1}, 8, 18, {0, 0, 11, 31}},
      {true, true, true, 10, 30, {2, 3, 11, 22}, {2, 1, 2, 2}, 6, 17, {0, 0, 13, 32}},
      {true, false, false, 40, 100, {0, 0, 24, 79}, {2, 1, 1, 1}, 22, 78, {0, 0, 24, 79}},  // larger than the screen
  };
  int handle = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(handle);
    ASSERT_TRUE(VWADD(handle, c.helpLine, c.wideRight, 0x1F, false, c.rows, c.cols, c.normal.top, c.normal.left,
                      c.normal.bottom, c.normal.right, c.menuBar));
    const WindowEntry& e = *findEntry(handle);
    EXPECT_TRUE(e.hidden());
    EXPECT_EQ(e.border.top, c.border.top);
    EXPECT_EQ(e.border.left, c.border.left);
    EXPECT_EQ(e.border.bottom, c.border.bottom);
    EXPECT_EQ(e.border.right, c.border.right);
    EXPECT_EQ(e.view[0].rows, c.rows);
    EXPECT_EQ(e.view[0].cols, c.cols);
    EXPECT_EQ(e.view[1].rows, c.viewRows);
    EXPECT_EQ(e.view[1].cols, c.viewCols);
    EXPECT_EQ(e.frameBlock->area[areaSlot(WindowStatus::kNormal)], c.normal);
    EXPECT_EQ(e.frameBlock->area[areaSlot(WindowStatus::kMaximized)], c.maximised);
    EXPECT_EQ(e.frameBlock->frameRows, c.rows + c.border.top + c.border.bottom);
    EXPECT_EQ(e.frameBlock->frameCols, c.cols + c.border.left + c.border.right);
    EXPECT_EQ(VWSETOUT(), handle);  // the new window receives output
    EXPECT_EQ(imageRow(handle, c.rows - 1, c.cols - 3, 3), "   ");
    ++handle;
  }
}

TEST_F(RegistryTest, RegistrationDrawsNothing) {
  const std::string before = user.screen();
  ASSERT_TRUE(VWADD(1, false, false, 0x4F, false, 5, 10, 1, 1, 7, 12));
  writeAt(0, 0, "hidden");
  EXPECT_EQ(user.screen(), before);
}

TEST_F(RegistryTest, ATakenHandleIsRefusedAndTheFirstWindowKept) {
  open({.handle = 1, .area = {2, 2, 8, 20}});
  writeAt(0, 0, "first");
  EXPECT_FALSE(VWADD(1, true, true, 0x70, false, 3, 3, 0, 0, 4, 4));
  EXPECT_EQ(VWCOUNT(), 1);
  EXPECT_EQ(findEntry(1)->imageCols(), 17);
  EXPECT_EQ(imageRow(1, 0, 0, 5), "first");
}

TEST_F(RegistryTest, BadArgumentsRaiseAnErrorAndRegisterNothing) {
  struct Case {
    int handle, color, rows, cols;
  };
  const Case cases[] = {{0, 7, 5, 5},  {256, 7, 5, 5}, {-3, 7, 5, 5}, {1, 300, 5, 5},
                        {1, -1, 5, 5}, {1, 7, -1, 5},  {1, 7, 5, -2}};
  for (const Case& c : cases) {
    rt::testing::ErrorRecorder errors(false);
    EXPECT_FALSE(VWADD(c.handle, false, false, c.color, false, c.rows, c.cols, 0, 0, 6, 6));
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.last().genCode, rt::gen::kArg);
    EXPECT_EQ(errors.last().operation, "VWADD");
    EXPECT_EQ(VWCOUNT(), 0);
  }
  rt::testing::ErrorRecorder errors(false);
  open({.handle = 1, .area = {2, 2, 8, 20}});
  for (int s : {0, 4, 99, 101}) EXPECT_FALSE(VWCHGSTAT(1, s)) << s;
  EXPECT_FALSE(VWCHGAREA(1, 0, 1, 1, 5, 5));
  EXPECT_FALSE(VWBORDER(1, -1, 1, 1, 1));
  EXPECT_EQ(errors.errors.size(), 6u);
  EXPECT_EQ(findEntry(1)->status, WindowStatus::kNormal);
}

TEST_F(RegistryTest, UnknownHandlesChangeNothing) {
  EXPECT_FALSE(VWDEL(9));
  EXPECT_FALSE(VWSELECT(9));
  EXPECT_FALSE(VWCHGSTAT(9, 2));
  EXPECT_FALSE(VWCHGAREA(9, 2, 0, 0, 5, 5));
  EXPECT_FALSE(VWBORDER(9, 1, 1, 1, 1));
  EXPECT_FALSE(VWDEL(0));  // the desktop goes only with VWEND
  EXPECT_FALSE(VWSELECT(0));
  EXPECT_EQ(VWCOUNT(), 0);
}

TEST_F(RegistryTest, OpenedBehindLiesAboveTheDesktopAndReceivesOutput) {
  open({.handle = 1, .area = {2, 2, 8, 20}});
  open({.handle = 2, .area = {4, 4, 10, 30}});
  ASSERT_TRUE(VWADD(3, false, false, 0x1F, true, 3, 3, 0, 0, 4, 4));
  EXPECT_EQ(order(), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(VWSETOUT(), 3);
  EXPECT_EQ(state().desktop->prev, findEntry(3));
}

TEST_F(RegistryTest, TheFirstWindowOpenedBehindBecomesTheTop) {
  ASSERT_TRUE(VWADD(3, false, false, 0x1F, true, 3, 3, 0, 0, 4, 4));
  EXPECT_EQ(state().top, findEntry(3));
}

TEST_F(RegistryTest, ZOrderAfterSelectionCyclingAndDeletion) {
  // Windows 1 (top), 2, 3 (bottom) above the desktop.
  enum Op { kSelect, kForward, kBackward, kBrotherForward, kBrotherBackward, kDelete };
  struct Case {
    Op op;
    int arg;
    std::vector<int> expected;
    int result;  // handle returned, or the current output window afterwards
  };
  const Case cases[] = {
      {kSelect, 3, {3, 1, 2}, 3},
      {kSelect, 1, {1, 2, 3}, 1},
      {kForward, 0, {3, 1, 2}, 3},
      {kBackward, 0, {2, 3, 1}, 2},
      {kBrotherForward, 0, {1, 2, 3}, 3},
      {kBrotherBackward, 0, {1, 2, 3}, 2},
      {kDelete, 1, {2, 3}, 2},
      {kDelete, 2, {1, 3}, 0},
      {kDelete, 3, {1, 2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "op " << c.op << " " << c.arg);
    for (int h : {3, 2, 1}) open({.handle = h, .area = {h, h * 3, h + 8, h * 3 + 20}});
    VWSETOUT(2);
    int result = 0;
    switch (c.op) {
      case kSelect:
        ASSERT_TRUE(VWSELECT(c.arg));
        result = VWSETOUT();
        break;
      case kForward: result = VWSELBTHR(1); break;
      case kBackward: result = VWSELBTHR(7); break;
      case kBrotherForward: result = VWBROTHER(1); break;
      case kBrotherBackward: result = VWBROTHER(0); break;
      case kDelete:
        ASSERT_TRUE(VWDEL(c.arg));
        result = VWSETOUT();
        break;
    }
    EXPECT_EQ(order(), c.expected);
    EXPECT_EQ(result, c.result);
    if (c.op == kForward || c.op == kBackward) {
      EXPECT_EQ(VWSETOUT(), c.result);
    }
    if (c.op == kBrotherForward || c.op == kBrotherBackward) {
      EXPECT_EQ(VWSETOUT(), 2);
    }
    for (int h : order()) VWDEL(h);
  }
}

TEST_F(RegistryTest, CyclingOneWindowOrNoneChangesNothing) {
  EXPECT_EQ(VWBROTHER(1), 0);
  EXPECT_EQ(VWSELBTHR(0), 0);
  open({.handle = 5, .area = {2, 2, 8, 20}});
  VWSETOUT(0);
  EXPECT_EQ(VWBROTHER(1), 5);
  EXPECT_EQ(VWBROTHER(0), 5);
  EXPECT_EQ(VWSELBTHR(1), 5);
  EXPECT_EQ(VWSELBTHR(0), 5);
  EXPECT_EQ(VWSETOUT(), 0);  // not even made current
}

TEST_F(RegistryTest, OrderAndCount) {
  EXPECT_EQ(VWCOUNT(), 0);
  const rt::Array a = rt::array(3);
  VWORDER(a);
  for (const rt::Value& v : *a) EXPECT_TRUE(v.isNil());
  for (int h : {4, 9, 2}) open({.handle = h, .area = {h, h, h + 5, h + 20}});
  EXPECT_EQ(VWCOUNT(), 3);
  const rt::Array longer = rt::array(5);
  VWORDER(longer);
  EXPECT_EQ(rt::aget(longer, 1).asNumber(), 2);
  EXPECT_EQ(rt::aget(longer, 2).asNumber(), 9);
  EXPECT_EQ(rt::aget(longer, 3).asNumber(), 4);
  EXPECT_TRUE(rt::aget(longer, 4).isNil());
  rt::testing::ErrorRecorder errors(false);
  const rt::Array shorter = rt::array(2);
  VWORDER(shorter);
  EXPECT_EQ(errors.errors.size(), 1u);
  EXPECT_TRUE((*shorter)[0].isNil());
}

TEST_F(RegistryTest, DeletingRepaintsWhatTheWindowCoveredAndMovesCurrentAndTop) {
  open({.handle = 1, .area = {2, 2, 8, 20}, .attr = 0x2F});
  open({.handle = 2, .area = {5, 10, 12, 40}, .attr = 0x4F});
  VWSETOUT(1);
  writeAt(4, 9, "under");
  EXPECT_NE(screenText(7, 12, 5), "under");  // covered by 2
  ASSERT_TRUE(VWDEL(2));
  EXPECT_EQ(screenText(7, 12, 5), "under");
  EXPECT_EQ(user.attrAt(12, 40), 0x07);  // the desktop again
  EXPECT_EQ(state().top, findEntry(1));
  EXPECT_EQ(VWSETOUT(), 1);
  ASSERT_TRUE(VWDEL(1));
  EXPECT_EQ(VWSETOUT(), 0);
  EXPECT_EQ(state().top, state().desktop);
}

TEST_F(RegistryTest, OnlyTheCurrentWindowsImagesArePinned) {
  auto pins = [](int h) {
    const WindowEntry& e = *findEntry(h);
    return std::pair{imageMemory().pins(e.clientImage), imageMemory().pins(e.frameBlock->frameImage)};
  };
  const WindowEntry& desktop = *state().desktop;
  EXPECT_EQ(desktop.clientImage, desktop.frameBlock->frameImage);
  EXPECT_EQ(imageMemory().pins(desktop.clientImage), 2);  // one block, pinned as client and as frame
  open({.handle = 1, .area = {2, 2, 8, 20}});
  open({.handle = 2, .area = {5, 10, 12, 40}});
  EXPECT_EQ(pins(2), (std::pair{1, 1}));
  EXPECT_EQ(pins(1), (std::pair{0, 0}));
  EXPECT_EQ(imageMemory().pins(desktop.clientImage), 0);
  VWSETOUT(1);
  EXPECT_EQ(pins(1), (std::pair{1, 1}));
  EXPECT_EQ(pins(2), (std::pair{0, 0}));
  VWREPAREA(0, 0, 24, 79);  // a repaint's own pins are released
  EXPECT_EQ(pins(1), (std::pair{1, 1}));
  EXPECT_EQ(pins(2), (std::pair{0, 0}));
}

TEST_F(RegistryTest, AFailedImageAllocationSoundsTheBellAndTheEngineGoesOn) {
  const size_t limit = imageMemory().limit();
  imageMemory().setLimit(imageMemory().bytesInUse() + 100);  // the client image fits, the frame image not
  const int bells = user.machine().bells();
  ASSERT_TRUE(VWADD(1, false, false, 0x1F, false, 5, 10, 2, 2, 8, 13));
  imageMemory().setLimit(limit);
  EXPECT_EQ(user.machine().bells(), bells + 1);
  VWCHGSTAT(1, 2);
  VWREPAREA(0, 0, 24, 79);
  EXPECT_EQ(user.charAt(2, 2), ' ');  // no frame: blanks
  EXPECT_EQ(user.attrAt(2, 2), 0x07);
  VWSETOUT(1, true);
  writeAt(0, 0, "lost");  // into the frame that is not there
  EXPECT_EQ(user.charAt(2, 2), ' ');
  VWSETOUT(1);
  writeAt(0, 0, "kept");
  EXPECT_EQ(imageRow(1, 0, 0, 4), "kept");
}

}  // namespace
}  // namespace orb::engine::testing
