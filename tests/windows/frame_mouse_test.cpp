// The mouse on the frame, through the real loop: dragging by the title bar
// and resizing by the corner with the outline on the way, double clicks on
// the title bar and the close box, and the title bar buttons.
#include "engine/output.hpp"
#include "engine/registry.hpp"
#include "input/pointer.hpp"
#include "orbel/controls/scroll_bar.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "window_fixture.hpp"

namespace orb {
namespace {

constexpr uint8_t kShade = 0xB0;

// A normal window (2, 5, 12, 40) with room to grow, and a second one so
// that the loop keeps running when the first closes.
class FrameMouseTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    w = open(
        {.nTop = 2, .nLeft = 5, .nBottom = 12, .nRight = 40, .nMaxHeight = 30, .nMaxWidth = 70, .cTitle = "Orders"});
    other = open({.nTop = 16, .nLeft = 50, .nBottom = 22, .nRight = 75, .cTitle = "Other"});
    activate();
    settle();
  }

  // The outline of light shade around a rectangle, in "W+/W" (but for the
  // cell under the text pointer).
  void expectOutline(const engine::Rect& r) const {
    for (const auto& [row, col] : {std::pair{r.top, r.left},
                                   {r.top, r.right},
                                   {r.bottom, r.left},
                                   {r.bottom, r.right},
                                   {r.top, (r.left + r.right) / 2},
                                   {(r.top + r.bottom) / 2, r.left}}) {
      if (row == MROW() && col == MCOL()) continue;
      EXPECT_EQ(user.charAt(row, col), kShade) << row << "," << col;
      EXPECT_EQ(user.attrAt(row, col), attr("W+/W")) << row << "," << col;
    }
  }
  void expectFrameAt(const engine::Rect& r) const {
    EXPECT_EQ(w->area(), r);
    EXPECT_EQ(cells(r.top, r.left, shape(shape::kCloseBox)), glyphs(shape(shape::kCloseBox)));
    EXPECT_EQ(cells(r.bottom, r.right - 1, shape(shape::kResizeCorner)), glyphs(shape(shape::kResizeCorner)));
  }

  TWindowPtr w, other;
};

TEST_F(FrameMouseTest, DragByTheTitleBarMovesTheOutlineThenTheWindow) {
  user.press(2, 15);
  user.runUntilIdle();
  user.moveTo(4, 18);
  user.runUntilIdle();
  user.moveTo(5, 25);
  user.runUntilIdle();
  EXPECT_EQ(MCHGCRS(), pointer_shape::kMove);
  expectOutline(rectOf(5, 15, 15, 50));
  EXPECT_EQ(w->area(), rectOf(2, 5, 12, 40));  // not yet moved
  user.release(5, 25);
  settle();
  expectFrameAt(rectOf(5, 15, 15, 50));
  EXPECT_EQ(MCHGCRS(), pointer_shape::kArrow);
  EXPECT_EQ(user.text(2, 5, 10), std::string(10, ' '));  // the desktop where the window stood
  EXPECT_EQ(VWOVERWHO(5, 15), w->nHandle());
}

// The corner follows the pointer, within the client image's size and no
// smaller than 8 columns by 5 rows.
TEST_F(FrameMouseTest, ResizeByTheCornerWithinItsLimits) {
  struct Case {
    int row, col;
    engine::Rect area;
  };
  const Case cases[] = {
      {16, 50, rectOf(2, 5, 16, 50)},
      {24, 79, rectOf(2, 5, 24, 77)},  // right at most 5 + 70 + 2
      {3, 6, rectOf(2, 5, 6, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    const engine::Rect before = w->area();
    user.press(before.bottom, before.right);
    user.runUntilIdle();
    user.moveTo(c.row, c.col);
    user.runUntilIdle();
    EXPECT_EQ(MCHGCRS(), pointer_shape::kDiagonalResize);
    expectOutline(c.area);
    user.release(c.row, c.col);
    settle();
    user.advanceTicks(20);
    expectFrameAt(c.area);
    EXPECT_EQ(w->sbHorz->rect(), rectOf(c.area.rows() - 1, 0, c.area.rows() - 1, c.area.cols() - 3));
  }
}

TEST_F(FrameMouseTest, DoubleClickOnTheTitleBarTogglesMaximisation) {
  doubleClickAt(2, 15);
  settle();
  EXPECT_EQ(w->nStatus(), WindowStatus::kMaximized);
  EXPECT_EQ(w->area(), rectOf(0, 0, 24, 72));  // 30 rows fill the screen, 70 columns and the frame do not
  EXPECT_EQ(cells(0, 71, shape(shape::kRestore)), glyphs(shape(shape::kRestore)));
  doubleClickAt(0, 15);
  settle();
  EXPECT_EQ(w->nStatus(), WindowStatus::kNormal);
  expectFrameAt(rectOf(2, 5, 12, 40));
  EXPECT_EQ(VWOVERWHO(20, 60), other->nHandle());  // the maximised window no longer covers it
}

TEST_F(FrameMouseTest, DoubleClickOnTheCloseBoxClosesTheWindow) {
  doubleClickAt(2, 6);
  settle();
  EXPECT_EQ(w->nStatus(), WindowStatus::kClosed);
  EXPECT_EQ(server->aWnd().size(), 1u);
  EXPECT_TRUE(other->lFocused());
  EXPECT_EQ(user.text(2, 5, 10), std::string(10, ' '));
}

TEST_F(FrameMouseTest, CloseBoxDoubleClickAsksTheCloseBlock) {
  w->bOnClose = rt::makeBlock([](std::span<const rt::Value>) { return rt::Value(true); });
  doubleClickAt(2, 5);
  settle();
  EXPECT_EQ(w->nStatus(), WindowStatus::kNormal);
}

// Buttons act on the release: (2, 37) minimise, (2, 39) maximise and,
// while maximised, restore.
TEST_F(FrameMouseTest, TitleBarButtons) {
  clickAt(2, 39);
  EXPECT_EQ(w->nStatus(), WindowStatus::kMaximized);
  clickAt(0, 71);
  EXPECT_EQ(w->nStatus(), WindowStatus::kNormal);
  clickAt(2, 38);
  EXPECT_EQ(w->nStatus(), WindowStatus::kMinimized);
  EXPECT_TRUE(other->lFocused());  // a minimised window passes the focus on
}

// The scroll bars' arrows move the view origin, and the client shows the
// image from there.
TEST_F(FrameMouseTest, ScrollBarArrowsScrollTheImage) {
  const int out = VWSETOUT(w->nHandle());
  for (int row = 0; row < 30; ++row) {
    screen::devPos(row, 0);
    VWOUT(std::string(static_cast<size_t>(row % 26), static_cast<char>('a' + row % 26)) + "|", attr("W+/B"));
  }
  VWSETOUT(out);
  settle();
  EXPECT_EQ(user.text(3, 6, 2), "|" + std::string(" "));
  clickAt(11, 39);  // the down arrow
  clickAt(11, 40);
  settle();
  EXPECT_EQ(w->anStartCoor[1], (std::array<int, 2>{2, 0}));
  EXPECT_EQ(user.text(3, 6, 3), "cc|");
  clickAt(12, 37);  // the right arrow
  settle();
  EXPECT_EQ(w->anStartCoor[1], (std::array<int, 2>{2, 1}));
  EXPECT_EQ(user.text(3, 6, 2), "c|");
}

// Which button stands where depends on which buttons the window has; a
// click where none stands is handled and does nothing.
TEST_F(FrameMouseTest, ButtonColumnsForEachSetOfButtons) {
  struct Case {
    bool minimise, maximise;
    int col;  // frame column of the click; w = 20
    WindowStatus status;
  };
  const Case cases[] = {
      {true, true, 17, WindowStatus::kMinimized},  {true, true, 19, WindowStatus::kMaximized},
      {true, false, 20, WindowStatus::kMinimized}, {true, false, 17, WindowStatus::kNormal},
      {false, true, 20, WindowStatus::kMaximized}, {false, false, 19, WindowStatus::kNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.minimise << c.maximise << " at " << c.col);
    const TWindowPtr t =
        open({.nTop = 3, .nLeft = 45, .nBottom = 10, .nRight = 65, .lMaximize = c.maximise, .lMinimize = c.minimise});
    settle();
    clickAt(3, 45 + c.col);
    EXPECT_EQ(t->nStatus(), c.status);
    t->Kill();
  }
}

TEST_F(FrameMouseTest, PressWithoutMovingLeavesTheWindowWhereItIs) {
  clickAt(2, 20);
  settle();
  expectFrameAt(rectOf(2, 5, 12, 40));
  EXPECT_EQ(MCHGCRS(), pointer_shape::kArrow);
}

TEST_F(FrameMouseTest, FixedWindowIgnoresTheTitleBarButHandlesIt) {
  const TWindowPtr fixed = open({.nTop = 3,
                                 .nLeft = 42,
                                 .nBottom = 10,
                                 .nRight = 60,
                                 .lResize = false,
                                 .lMaximize = false,
                                 .lMinimize = false,
                                 .lFloat = false});
  settle();
  user.drag(3, 50, 6, 55);
  settle();
  user.advanceTicks(20);
  clickAt(3, 60);  // where a maximise button would be
  EXPECT_EQ(fixed->area(), rectOf(3, 42, 10, 60));
  EXPECT_EQ(fixed->nStatus(), WindowStatus::kNormal);
}

}  // namespace
}  // namespace orb
