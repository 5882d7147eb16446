// Where windows stand: the three states a window opens in, moving and
// sizing from the close menu with the keyboard, Move, Size and Maximize by
// message, icons and their close menus, and tiling and cascading.
#include <vector>

#include "engine/registry.hpp"
#include "orbel/menus/item_menu.hpp"
#include "window_fixture.hpp"
#include "windows/geometry.hpp"

namespace orb {
namespace {

class GeometryTest : public WindowTest {
 protected:
  // A window with room to grow, which keeps the loop running.
  TWindowPtr roomy(int top, int left, int bottom, int right, std::string_view state = "") {
    return open({.nTop = top,
                 .nLeft = left,
                 .nBottom = bottom,
                 .nRight = right,
                 .nMaxHeight = 40,
                 .nMaxWidth = 100,
                 .cTitle = "Roomy"},
                state);
  }
  int handleAt(int row, int col) const { return VWOVERWHO(row, col); }
};

TEST_F(GeometryTest, OpensNormalMaximisedOrMinimised) {
  struct Case {
    const char* state;
    WindowStatus status;
    engine::Rect area;
  };
  const Case cases[] = {
      {"", WindowStatus::kNormal, rectOf(3, 10, 13, 50)},
      {"MAXIMIZED", WindowStatus::kMaximized, rectOf(0, 0, 24, 79)},
      {"MINIMIZED", WindowStatus::kMinimized, rectOf(22, 2, 23, 13)},
  };
  const TWindowPtr keepsTheLoopRunning = open({.nTop = 15, .nLeft = 60, .nBottom = 20, .nRight = 75});
  activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const TWindowPtr w = roomy(3, 10, 13, 50, c.state);
    settle();
    EXPECT_EQ(w->nStatus(), c.status);
    EXPECT_EQ(w->area(), c.area);
    EXPECT_EQ(handleAt(c.area.top, c.area.left), w->nHandle());
    EXPECT_EQ(w->aWndArea[1], rectOf(3, 10, 13, 50));  // the normal area stays
    w->Kill();
  }
}

// Alt+Enter opens the close menu; its entries are chosen by their letters.
TEST_F(GeometryTest, MoveAndSizeFromTheCloseMenuWithTheKeyboard) {
  const TWindowPtr w = roomy(3, 10, 13, 50);
  activate();
  press("Alt+Enter");
  EXPECT_TRUE(user.shows("Restore"));
  press("m");
  for (const char* key : {"Right", "Right", "Right", "Down", "Down"}) press(key);
  EXPECT_EQ(user.charAt(5, 13), 0xB0);  // the outline, moved by 2 rows and 3 columns
  EXPECT_EQ(w->area(), rectOf(3, 10, 13, 50));
  press("Enter");
  settle();
  EXPECT_EQ(w->area(), rectOf(5, 13, 15, 53));
  EXPECT_EQ(handleAt(15, 53), w->nHandle());

  press("Alt+Enter");
  press("s");
  for (const char* key : {"Left", "Left", "Up"}) press(key);
  press("Enter");
  settle();
  EXPECT_EQ(w->area(), rectOf(5, 13, 14, 51));
  EXPECT_EQ(cells(14, 50, shape(shape::kResizeCorner)), glyphs(shape(shape::kResizeCorner)));
  EXPECT_EQ(handleAt(15, 53), 0);
}

TEST_F(GeometryTest, CloseMenuHoldsTheCommandsTheWindowAllows) {
  struct Case {
    WindowArgs args;
    std::vector<std::string> prompts;  // "" a separator
  };
  const auto& m = app->aWndCloseMnu;
  const Case cases[] = {
      {{}, {m[0], m[1], m[2], m[3], m[4], "", m[5]}},
      {{.lResize = false, .lMaximize = false}, {m[0], m[1], m[3], "", m[5]}},
      {{.lMinimize = false, .lFloat = false}, {m[0], m[2], m[4], "", m[5]}},
      {{.lResize = false, .lMaximize = false, .lMinimize = false, .lFloat = false}, {m[5]}},
  };
  for (const Case& c : cases) {
    const TWindowPtr w = TWindow::New(c.args);
    const auto box = closeBox(*w);
    ASSERT_TRUE(box);
    std::vector<std::string> prompts;
    for (const auto& entry : box->aitmmnuChild)
      prompts.push_back(entry->lSep ? "" : rt::alltrim(entry->itmPrompt->cPrompt));
    std::vector<std::string> expected;
    for (const std::string& p : c.prompts) expected.push_back(rt::alltrim(rt::strtran(p, "&")));
    EXPECT_EQ(prompts, expected);
    EXPECT_EQ(box->itmPrompt->nHotCod, 284);
  }
}

TEST_F(GeometryTest, SizeKeepsWithinItsLimits) {
  struct Case {
    std::optional<int> height, width;
    engine::Rect area;
  };
  const Case cases[] = {
      {10, 3, rectOf(2, 4, 11, 11)},     // at least 8 columns
      {2, 30, rectOf(2, 4, 6, 33)},      // at least 5 rows
      {60, 200, rectOf(2, 4, 44, 106)},  // at most the image (40 x 100) and its frame
      {{}, 20, rectOf(2, 4, 44, 23)},    // the height as it is
  };
  const TWindowPtr w = roomy(2, 4, 12, 30);
  activate();
  for (const Case& c : cases) {
    w->Size(c.height, c.width);
    EXPECT_EQ(w->area(), c.area);
  }
}

TEST_F(GeometryTest, MoveByMessageHasNoLimits) {
  const TWindowPtr w = roomy(2, 4, 12, 30);
  activate();
  post(w, WND_MOVE, rt::makeArray({-3, 70}));
  settle();
  EXPECT_EQ(w->area(), rectOf(-3, 70, 7, 96));
  EXPECT_EQ(handleAt(0, 70), w->nHandle());
  EXPECT_EQ(user.charAt(0, 70), static_cast<uint8_t>(app->aShape[0][7]));  // the left side
  EXPECT_EQ(handleAt(2, 4), 0);
}

TEST_F(GeometryTest, MaximisedAreaNoLargerThanTheImage) {
  const TWindowPtr small = open({.nTop = 5, .nLeft = 30, .nBottom = 12, .nRight = 60});
  activate();
  small->Maximize();
  settle();
  // An image of 5 rows by 28 columns, with its frame (help line, wide right border).
  EXPECT_EQ(small->area(), rectOf(0, 0, 7, 30));
  EXPECT_EQ(handleAt(8, 0), 0);
}

class IconTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    w = roomy(3, 10, 13, 50);
    other = roomy(5, 52, 15, 78);
    activate();
    w->Minimize();
    settle();
  }
  // The icon of slot 1: rows 22 and 23, columns 2 to 13.
  static constexpr int kIconRow = 22, kIconCol = 6;

  TWindowPtr w, other;
};

TEST_F(IconTest, MinimisingPassesTheFocusOnAndTakesASlot) {
  EXPECT_EQ(w->nStatus(), WindowStatus::kMinimized);
  EXPECT_TRUE(other->lFocused());
  EXPECT_TRUE(app->alIconPos[0]);
  EXPECT_EQ(handleAt(kIconRow, kIconCol), w->nHandle());
  EXPECT_EQ(handleAt(5, 10), 0);
}

TEST_F(IconTest, ClickOpensTheIconMenuWhoseEntryRuns) {
  clickAt(kIconRow, kIconCol);
  settle();
  EXPECT_TRUE(w->lMnuCloseOpen);
  const auto [row, col] = user.find("Restore");
  ASSERT_GE(row, 0);
  EXPECT_LT(row, kIconRow);  // the menu opens upwards from the bottom row
  clickAt(row, col);
  settle();
  EXPECT_FALSE(w->lMnuCloseOpen);
  EXPECT_EQ(w->nStatus(), WindowStatus::kNormal);
  EXPECT_FALSE(app->alIconPos[0]);
  EXPECT_FALSE(user.shows("Restore"));
}

TEST_F(IconTest, SecondClickClosesTheIconMenu) {
  clickAt(kIconRow, kIconCol);
  clickAt(kIconRow, kIconCol);
  settle();
  EXPECT_FALSE(w->lMnuCloseOpen);
  EXPECT_EQ(w->nStatus(), WindowStatus::kMinimized);
}

TEST_F(IconTest, DoubleClickRestores) {
  doubleClickAt(kIconRow, kIconCol);
  settle();
  EXPECT_EQ(w->nStatus(), WindowStatus::kNormal);
  EXPECT_FALSE(w->lMnuCloseOpen);
  EXPECT_EQ(w->area(), rectOf(3, 10, 13, 50));
  EXPECT_EQ(handleAt(3, 10), w->nHandle());
}

TEST_F(IconTest, KeysOnTheIcon) {
  server->SelectWnd(w->nHandle());
  press("Alt+Enter");
  EXPECT_TRUE(w->lMnuCloseOpen);
  press("Esc");
  EXPECT_FALSE(w->lMnuCloseOpen);
  press("F10");
  press("x");  // Maximize
  settle();
  EXPECT_EQ(w->nStatus(), WindowStatus::kMaximized);
  EXPECT_FALSE(app->alIconPos[0]);
}

TEST_F(IconTest, EnterRestoresAFocusedIcon) {
  server->SelectWnd(w->nHandle());
  press("Enter");
  EXPECT_EQ(w->nStatus(), WindowStatus::kNormal);
}

TEST_F(IconTest, DragMovesTheIcon) {
  user.drag(kIconRow, kIconCol, 10, 30);
  settle();
  // The move starts with the first drag, one cell on: the rest of the way counts.
  EXPECT_EQ(w->area(), rectOf(11, 25, 12, 36));
  EXPECT_EQ(w->nStatus(), WindowStatus::kMinimized);
  EXPECT_FALSE(w->lMnuCloseOpen);
}

// Restoring the first of three icons leaves a gap that IconArrange closes.
TEST_F(IconTest, IconArrangeFillsTheSlotsInRegistrationOrder) {
  const TWindowPtr second = roomy(1, 1, 5, 20, "MINIMIZED");
  const TWindowPtr third = roomy(1, 1, 5, 20, "MINIMIZED");
  settle();
  EXPECT_EQ(third->area().left, 34);  // slot 3
  w->Restore();
  IconArrange(*app);
  settle();
  EXPECT_EQ(second->nIconPos, 1);
  EXPECT_EQ(third->nIconPos, 2);
  EXPECT_EQ(third->area(), rectOf(22, 18, 23, 29));
  EXPECT_EQ(handleAt(22, 18), third->nHandle());
  EXPECT_EQ(std::count(app->alIconPos.begin(), app->alIconPos.end(), true), 2);
}

// Beyond the 40 slots of a 25-row screen every icon stands on the last
// one; each still gives back the slot it holds.
TEST_F(GeometryTest, MoreIconsThanSlots) {
  std::vector<TWindowPtr> icons;
  for (int i = 0; i < 41; ++i) icons.push_back(open({.cTitle = "Icon"}, "MINIMIZED"));
  EXPECT_EQ(icons[39]->nIconPos, 40);
  EXPECT_EQ(icons[40]->nIconPos, 40);
  EXPECT_EQ(icons[40]->area(), icons[39]->area());
  EXPECT_TRUE(app->alIconPos[40]);
  icons[40]->Restore();
  EXPECT_FALSE(app->alIconPos[40]);
  EXPECT_TRUE(app->alIconPos[39]);
  app->alIconPos.fill(true);
  EXPECT_EQ(GetIconPos(*app), 40);
}

// A window at the bottom of the z-order keeps the loop running and is
// left out of the arrangements; windows opened then stack up in order.
class ArrangeTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    base = open({.cTitle = "Base"});
    activate();
  }
  std::vector<TWindowPtr> openMany(int n) {
    std::vector<TWindowPtr> windows;
    for (int i = 0; i < n; ++i) windows.push_back(roomy(2 + i, 3 + 2 * i, 12 + i, 40 + 2 * i));
    return windows;
  }
  std::vector<engine::Rect> areas(const std::vector<TWindowPtr>& windows) const {
    std::vector<engine::Rect> out;
    for (const auto& w : windows) out.push_back(w->area());
    return out;
  }

  TWindowPtr base;
};

// Tiled in z-order, top window first: k = 1, m = 3 for three windows,
// three columns of 26; k = 2, m = 2, r = 1 for five, the second column
// holding three.
TEST_F(ArrangeTest, TileThreeAndFive) {
  struct Case {
    int n;
    std::vector<engine::Rect> topFirst;
  };
  const Case cases[] = {
      {3, {rectOf(0, 0, 24, 25), rectOf(0, 26, 24, 51), rectOf(0, 52, 24, 77)}},
      {5,
       {rectOf(0, 0, 11, 39), rectOf(12, 0, 23, 39), rectOf(0, 40, 7, 79), rectOf(8, 40, 15, 79),
        rectOf(16, 40, 23, 79)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::vector<TWindowPtr> windows = openMany(c.n);
    Tile(*app, {base});
    settle();
    std::vector<TWindowPtr> topFirst(windows.rbegin(), windows.rend());
    EXPECT_EQ(areas(topFirst), c.topFirst);
    EXPECT_EQ(base->area(), rectOf(0, 0, 24, 79));
    for (const auto& w : windows) w->Kill();
  }
}

TEST_F(ArrangeTest, TileLeavesTheIconRowsFree) {
  std::vector<TWindowPtr> windows = openMany(2);
  const TWindowPtr icon = roomy(1, 1, 5, 20, "MINIMIZED");
  Tile(*app, {base});
  settle();
  // Rows 0 to 20 for one row of icons: 24 - 3.
  EXPECT_EQ(areas({windows[1], windows[0]}), (std::vector{rectOf(0, 0, 20, 39), rectOf(0, 40, 20, 79)}));
  EXPECT_EQ(icon->nStatus(), WindowStatus::kMinimized);
}

TEST_F(ArrangeTest, TileWithNothingToTileChangesNothing) {
  const TWindowPtr icon = roomy(1, 1, 5, 20, "MINIMIZED");
  const TWindowPtr excluded = roomy(3, 3, 9, 30);
  Tile(*app, {excluded, base});
  settle();
  EXPECT_EQ(excluded->area(), rectOf(3, 3, 9, 30));
  EXPECT_EQ(icon->area(), rectOf(22, 2, 23, 13));
}

// From the bottom-most window up, each one row down and two columns right.
TEST_F(ArrangeTest, CascadeSkipsIconsAndExcludedWindows) {
  std::vector<TWindowPtr> windows = openMany(4);
  const TWindowPtr icon = roomy(1, 1, 5, 20, "MINIMIZED");
  Cascade(*app, {windows[2], base});
  settle();
  EXPECT_EQ(windows[0]->area(), rectOf(1, 2, 11, 39));
  EXPECT_EQ(windows[1]->area(), rectOf(2, 4, 12, 41));
  EXPECT_EQ(windows[2]->area(), rectOf(4, 7, 14, 44));  // excluded: where it was
  EXPECT_EQ(windows[3]->area(), rectOf(3, 6, 13, 43));
  EXPECT_EQ(icon->area(), rectOf(22, 2, 23, 13));
  EXPECT_EQ(Handle2Wnd(*app, windows[3]->nHandle()), windows[3]);
  EXPECT_EQ(Handle2Wnd(*app, 250), nullptr);
}

}  // namespace
}  // namespace orb
