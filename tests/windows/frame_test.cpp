// The frame as the screen shows it: the title bar for each set of buttons,
// the outline and its colours with and without the focus, the help line,
// the resize corner and scroll bars, and the icons.
#include <string>
#include <vector>

#include "app/colour_table.hpp"
#include "orbel/controls/scroll_bar.hpp"
#include "orbel/menus/menu_mgr.hpp"
#include "window_fixture.hpp"

namespace orb {
namespace {

class FrameTest : public WindowTest {};

// Area (2, 5, 12, 40): w = 35. The title field is w - 3 (minimise) - 2
// (maximise) wide, or w - 1 without buttons.
TEST_F(FrameTest, TitleBarHoldsCloseBoxCentredTitleAndButtons) {
  struct Case {
    bool minimise, maximise;
    int titleWidth;
  };
  const Case cases[] = {{true, true, 30}, {true, false, 32}, {false, true, 32}, {false, false, 34}};
  const TWindowPtr keepsTheLoopRunning = open({.nTop = 15, .nLeft = 5, .nBottom = 20, .nRight = 40});
  activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "minimise " << c.minimise << ", maximise " << c.maximise);
    const TWindowPtr w = open({.nTop = 2,
                               .nLeft = 5,
                               .nBottom = 12,
                               .nRight = 40,
                               .cTitle = "Orders",
                               .lMaximize = c.maximise,
                               .lMinimize = c.minimise});
    settle();
    EXPECT_EQ(titleWidth(*w), c.titleWidth);
    std::string bar = shape(shape::kCloseBox) + rt::padc("Orders", c.titleWidth);
    if (c.minimise) bar += shape(shape::kMinimize);
    if (c.maximise) bar += shape(shape::kMaximize);
    ASSERT_EQ(bar.size(), 36u);
    EXPECT_EQ(cells(2, 5, bar), glyphs(bar));
    for (int col = 5; col <= 40; ++col) EXPECT_EQ(user.attrAt(2, col), role(wnd_colour::kTitleFocused)) << col;
    w->Kill();
  }
}

TEST_F(FrameTest, SetTitleRewritesTheCentredTitle) {
  const TWindowPtr w = open({.nTop = 2, .nLeft = 5, .nBottom = 12, .nRight = 40, .cTitle = "Old"});
  activate();
  EXPECT_EQ(w->SetTitle("A much longer title"), "Old");
  settle();
  EXPECT_EQ(cells(2, 7, std::string(30, ' ')), glyphs(rt::padc("A much longer title", 30)));
  EXPECT_EQ(w->SetTitle(), "A much longer title");
}

// Two plain windows (no scroll bars, no help line), the first focused.
class OutlineTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    for (int top : {2, 13})
      windows.push_back(
          open({.nTop = top, .nLeft = 10, .nBottom = top + 8, .nRight = 40, .lResize = false, .lHelpLine = false}));
    activate();
    settle();
  }

  // Every outline cell of the window at `top`: its character and whether it
  // is on the title row.
  void expectOutline(int top, bool focused) const {
    const std::string& box = app->aShape[shape::kFrame - 1];
    struct Cell {
      int row, col;
      char ch;
    };
    std::vector<Cell> outline = {{top + 8, 10, box[6]}, {top + 8, 40, box[4]}};
    for (int col = 11; col < 40; ++col) outline.push_back({top + 8, col, box[5]});
    for (int row = top + 1; row < top + 8; ++row)
      outline.push_back({row, 10, box[7]}), outline.push_back({row, 40, box[3]});
    const int frame = role(focused ? wnd_colour::kFrameFocused : wnd_colour::kFrame);
    for (const Cell& c : outline) {
      EXPECT_EQ(user.charAt(c.row, c.col), static_cast<uint8_t>(c.ch)) << c.row << "," << c.col;
      EXPECT_EQ(user.attrAt(c.row, c.col), frame) << c.row << "," << c.col;
    }
    const int title = role(focused ? wnd_colour::kTitleFocused : wnd_colour::kTitle);
    for (int col = 10; col <= 40; ++col) EXPECT_EQ(user.attrAt(top, col), title) << col;
  }

  std::vector<TWindowPtr> windows;
};

TEST_F(OutlineTest, FocusedAndUnfocusedFramesInTheirColours) {
  expectOutline(2, true);
  expectOutline(13, false);
  clickAt(16, 20);  // into the second window's client area
  settle();
  EXPECT_TRUE(windows[1]->lFocused());
  expectOutline(2, false);
  expectOutline(13, true);
}

TEST_F(FrameTest, HelpLineAboveTheBottomFrameRow) {
  const TWindowPtr w = open({.nTop = 2, .nLeft = 10, .nBottom = 12, .nRight = 40, .lResize = false});
  activate();
  w->HelpLine("Press F1 for help");
  settle();
  const int helpRow = 11;
  EXPECT_EQ(user.text(helpRow, 11, 29), glyphs(rt::padr("Press F1 for help", 29)));
  const int help = role(wnd_colour::kHelpLine);
  for (int col = 11; col < 40; ++col) EXPECT_EQ(user.attrAt(helpRow, col), help) << col;
  const int edge = (role(wnd_colour::kFrameFocused) & 15) + (help & 240);
  for (int col : {10, 40}) {
    EXPECT_EQ(user.attrAt(helpRow, col), edge) << col;
    EXPECT_EQ(user.charAt(helpRow, col), static_cast<uint8_t>(app->aShape[0][col == 10 ? 7 : 3]));
  }
  EXPECT_EQ(w->cHelpLine(), "Press F1 for help");
  w->HelpLine();  // the stored text again
  EXPECT_EQ(w->cHelpLine(), "Press F1 for help");
}

// A menu built for the window takes the row under the title; its edges
// show the frame's foreground on the menu's background.
TEST_F(FrameTest, MenuBarRowUnderTheTitle) {
  const TWindowPtr w = TWindow::New({.nTop = 2, .nLeft = 10, .nBottom = 12, .nRight = 40, .lResize = false});
  MENUTASK(1, {}, w);
  MENUTASK(2, {}, {}, " &File ");
  MENUTASK(2, {}, {}, " &Edit ");
  MENUTASK(3);
  w->Message(makeEvent(event_type::kWindow, w->value(), WND_OPEN));
  activate();
  settle();
  EXPECT_TRUE(w->lMenuBar());
  EXPECT_EQ(w->anBorder()[0], 2);
  EXPECT_EQ(user.text(3, 11, 29), glyphs(rt::padr(" File  Edit ", 29)));
  const int menu = attr(rt::astr2array(app->aColor[colour_kind::kMenu - 1])->front().asString());
  EXPECT_EQ(user.attrAt(3, 30), menu);
  const int edge = (role(wnd_colour::kFrameFocused) & 15) + (menu & 240);
  for (int col : {10, 40}) {
    EXPECT_EQ(user.attrAt(3, col), edge) << col;
    EXPECT_EQ(user.charAt(3, col), static_cast<uint8_t>(w->cBoxType[col == 10 ? 7 : 3])) << col;
  }
  EXPECT_EQ(cells(2, 10, shape(shape::kCloseBox)), glyphs(shape(shape::kCloseBox)));
  EXPECT_EQ(w->ViewHeight(), 7);  // rows 4 to 10
}

// A resizable window (2, 5, 12, 40): w = 35, h = 10, with a client image
// taller than its view, so that the vertical bar is active while focused.
class ResizableFrameTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    w = open({.nTop = 2, .nLeft = 5, .nBottom = 12, .nRight = 40, .nMaxHeight = 30, .nMaxWidth = 20});
    other = open({.nTop = 15, .nLeft = 50, .nBottom = 20, .nRight = 70});
    activate();
    settle();
  }
  int barColour(int n) const { return w->sbVert->color(n); }

  TWindowPtr w, other;
};

TEST_F(ResizableFrameTest, ResizeCornerAndScrollBarsInTheirColumns) {
  EXPECT_EQ(cells(12, 39, shape(shape::kResizeCorner)), glyphs(shape(shape::kResizeCorner)));
  EXPECT_EQ(cells(3, 39, shape(shape::kScrollUp)), glyphs(shape(shape::kScrollUp)));
  EXPECT_EQ(cells(11, 39, shape(shape::kScrollDown)), glyphs(shape(shape::kScrollDown)));
  EXPECT_EQ(cells(12, 5, shape(shape::kScrollLeft)), glyphs(shape(shape::kScrollLeft)));
  EXPECT_EQ(cells(12, 37, shape(shape::kScrollRight)), glyphs(shape(shape::kScrollRight)));
  EXPECT_EQ(w->anBorder()[3], 2);
  EXPECT_EQ(w->sbVert->rect(), rectOf(1, 34, 9, 35));
  EXPECT_EQ(w->sbHorz->rect(), rectOf(10, 0, 10, 33));
}

// The corner in role 3 while focused and normal, else role 4; the vertical
// bar's arrows and track in their active colours only while focused.
TEST_F(ResizableFrameTest, FocusRecoloursCornerAndScrollBar) {
  struct Expect {
    int corner, arrows, track;
  };
  const auto check = [&](const Expect& e) {
    for (int col : {39, 40}) {
      EXPECT_EQ(user.attrAt(12, col), e.corner) << col;
      EXPECT_EQ(user.attrAt(3, col), e.arrows) << col;
      EXPECT_EQ(user.attrAt(11, col), e.arrows) << col;
      EXPECT_EQ(user.attrAt(6, col), e.track) << col;
    }
  };
  check({role(wnd_colour::kTitleFocused), barColour(scroll_colour::kArrowsActive),
         barColour(scroll_colour::kTrackActive)});
  clickAt(17, 60);
  settle();
  ASSERT_FALSE(w->lFocused());
  check({role(wnd_colour::kTitle), barColour(scroll_colour::kArrows), barColour(scroll_colour::kTrack)});
}

// Slots fill rows of five from the bottom; each icon is centred in its
// 16-column slot by its title's length.
TEST_F(FrameTest, IconsInTheirSlots) {
  struct Case {
    const char* title;
    const char* iconTitle;  // null: from the title
    int top, left;
    std::string shown;
  };
  const Case cases[] = {
      {"  Customer file  ", nullptr, 22, 2, "Customer fil"},
      {"Ab", nullptr, 22, 18, "     Ab     "},
      {"Notes", "Notes", 22, 37, "Notes"},
      {"Four", "Four", 22, 54, "Four"},
      {"Five", "Fifth", 22, 69, "Fifth"},
      {"Six", "Sixth", 19, 5, "Sixth"},
  };
  std::vector<TWindowPtr> icons;
  for (const Case& c : cases) {
    WindowArgs a{.cTitle = c.title};
    if (c.iconTitle) a.cIconTitle = c.iconTitle;
    icons.push_back(open(a, "MINIMIZED"));
  }
  activate();
  settle();
  for (size_t i = 0; i < icons.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.title);
    const int width = static_cast<int>(c.shown.size());
    EXPECT_EQ(icons[i]->nStatus(), WindowStatus::kMinimized);
    EXPECT_EQ(icons[i]->nIconPos, static_cast<int>(i) + 1);
    EXPECT_EQ(icons[i]->cIconTitle, c.shown);
    EXPECT_EQ(icons[i]->area(), rectOf(c.top, c.left, c.top + 1, c.left + width - 1));
    EXPECT_EQ(user.text(c.top, c.left, width), glyphs(rt::padc(shape(shape::kIcon), width)));
    EXPECT_EQ(user.text(c.top + 1, c.left, width), glyphs(c.shown));
    const int colour = role(icons[i]->lFocused() ? wnd_colour::kIconFocused : wnd_colour::kIcon);
    for (int r : {c.top, c.top + 1}) EXPECT_EQ(user.attrAt(r, c.left), colour);
  }
  EXPECT_TRUE(icons[0]->lFocused());  // the only focused one: Activate chose it
}

}  // namespace
}  // namespace orb
