// The browse view in a window of the real loop: its box and prompt, keys,
// clicks, scroll-bar jumps, background stabilisation and a full-window
// browse that follows its window.
#include <string>
#include <vector>

#include "browse_fixture.hpp"
#include "engine/registry.hpp"
#include "orbel/platform/screen/screen.hpp"

namespace orb {
namespace {

TEST_F(BrowseTest, TheBoxStartsAtTheTopOrUnderThePrompt) {
  struct Case {
    std::string prompt;
    int boxTop, dataTop;
  };
  const std::vector<Case> cases = {{"", 1, 2}, {"&List", 2, 3}};
  keepLoopRunning();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    makeWindow();
    makeBrowse({.nTop = 1, .nLeft = 2, .nBottom = 8, .nRight = 30, .cPrompt = c.prompt});
    openAndRun();
    const std::string frame = shape(1);
    EXPECT_EQ(textAt(c.boxTop, 2, 1), glyphs(frame.substr(0, 1)));
    EXPECT_EQ(textAt(8, 2, 2), glyphs(shape(16))) << "the horizontal bar on the bottom row";
    EXPECT_EQ(textAt(c.boxTop, 29, 2), glyphs(shape(14))) << "the vertical bar on the right";
    if (!c.prompt.empty()) {
      EXPECT_EQ(textAt(1, 2, 4), "List");
    }
    EXPECT_EQ(brw->oBrw->dataTop(), c.dataTop);
    EXPECT_EQ(dataRow(0), "a1");
    EXPECT_EQ(dataRow(brw->oBrw->rowCount() - 1), "a" + std::to_string(brw->oBrw->rowCount()));
    wnd->Close();
  }
}

TEST_F(BrowseTest, KeysMoveTheEngineAndOnlyUnknownKeysReachBOnKey) {
  makeWindow();
  makeBrowse({.nTop = 1, .nLeft = 2, .nBottom = 12, .nRight = 40, .cPrompt = "&List", .bOnKey = logs("onkey", true)},
             100, "abc", 8);
  openAndRun();
  press("Down");
  press("Down");
  EXPECT_EQ(pos, 3);
  press("PgDn");
  EXPECT_EQ(pos, 3 + brw->oBrw->rowCount());
  press("Ctrl+PgUp");
  EXPECT_EQ(pos, 1);
  press("Ctrl+PgDn");
  EXPECT_EQ(pos, 100);
  press("Right");
  EXPECT_EQ(brw->oBrw->colPos(), 2);
  press("Ctrl+End");
  EXPECT_EQ(brw->oBrw->colPos(), 3);
  EXPECT_EQ(count("onkey"), 0);
  press("Alt+L");
  EXPECT_EQ(count("onkey"), 0) << "the prompt's own hot key is consumed";
  press("x");
  EXPECT_EQ(count("onkey"), 1);
  EXPECT_TRUE(brw->oBrw->stable());
}

TEST_F(BrowseTest, AReleaseMovesToTheRowAndToTheColumnUnderThePointer) {
  makeWindow();
  makeBrowse({.nTop = 1, .nLeft = 2, .nBottom = 12, .nRight = 40}, 100, "abc", 5);
  openAndRun();
  press("Right");
  press("Right");
  const auto spans = ABRWCOLPOS(*brw);
  ASSERT_EQ(spans.size(), 3u);
  const int row = brw->oBrw->dataTop() + 3;
  clickCell(row, spans[0].last + 1);
  EXPECT_EQ(brw->oBrw->colPos(), 1) << "the separator's first character belongs to the column on its left";
  EXPECT_EQ(brw->oBrw->rowPos(), 4);
  EXPECT_EQ(pos, 4);
  clickCell(row, spans[1].first);
  EXPECT_EQ(brw->oBrw->colPos(), 2) << "the next column's first character";
  clickCell(brw->oBrw->dataTop(), spans[2].last);
  EXPECT_EQ(brw->oBrw->colPos(), 3);
  EXPECT_EQ(pos, 1);
}

TEST_F(BrowseTest, AReleaseOnABlankRowBelowTheDataStopsAtTheLastRecord) {
  makeWindow();
  makeBrowse({.nTop = 1, .nLeft = 2, .nBottom = 12, .nRight = 40}, 5);
  openAndRun();
  clickCell(brw->oBrw->dataTop() + 8, 10);
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(brw->oBrw->rowPos(), 5);
  clickCell(brw->oBrw->dataTop() + 1, 10);
  EXPECT_EQ(pos, 2);
}

TEST_F(BrowseTest, ADoubleClickInTheDataCallsBEditWithTheBrowseAndTheWindow) {
  makeWindow();
  rt::Value seen;
  makeBrowse({.nTop = 1,
              .nLeft = 2,
              .nBottom = 12,
              .nRight = 40,
              .bEdit = rt::Value(rt::makeBlock([&](std::span<const rt::Value> a) {
                log.push_back("edit");
                seen = rt::argAt(a, 1);
                return rt::Value(true);
              }))});
  openAndRun();
  const auto [r, c] = screenOf(brw->oBrw->dataTop() + 1, 10);
  user.click(r, c);
  user.click(r, c);
  user.runUntilIdle();
  EXPECT_EQ(count("edit"), 1);
  EXPECT_TRUE(seen.isObject() && seen.asObject() == wnd);
}

TEST_F(BrowseTest, AScrollBarJumpMakesPageMovesAndSingleSteps) {
  makeWindow();
  makeBrowse({.nTop = 1, .nLeft = 2, .nBottom = 12, .nRight = 40});
  openAndRun();
  ASSERT_EQ(brw->oBrw->rowCount(), 10);
  ASSERT_TRUE(brw->sbVert);
  struct Case {
    int from, to;
    std::vector<int> moves;
  };
  const std::vector<Case> cases = {
      {30, 53, {10, 10, 1, 1, 1}},
      {53, 30, {-10, -10, -1, -1, -1}},
      {30, 31, {1}},
      {31, 30, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to - c.from);
    pos = c.from;
    brw->oBrw->refreshAll();
    brw->oBrw->forceStable();
    skips.clear();
    rt::eval(brw->sbVert->bSetGetVar, {c.to, wnd->value()});
    EXPECT_EQ(skips, c.moves);
    EXPECT_EQ(pos, c.to);
  }
}

TEST_F(BrowseTest, TheStabiliserDrawsTwoRowsATurnAndPutsCursorAndOutputBack) {
  makeWindow();
  makeBrowse({.nTop = 1, .nLeft = 2, .nBottom = 12, .nRight = 40, .bAction = logs("action")});
  openAndRun();
  EXPECT_TRUE(brw->oBrw->stable());
  EXPECT_TRUE(brw->nHandle.isNumber());
  const long drawn = brw->oBrw->rowsDrawn();
  const int actions = count("action");
  brw->oBrw->pageDown();
  VWSETOUT(0);
  screen::setPos(3, 4);
  screen::setCursor(2);
  BACKSTABIL(*brw);
  EXPECT_EQ(brw->oBrw->rowsDrawn(), drawn + 2);
  EXPECT_FALSE(brw->oBrw->stable());
  EXPECT_EQ(VWSETOUT(), 0);
  EXPECT_EQ(screen::setCursor(), 2);
  EXPECT_EQ(screen::row(), 3);
  EXPECT_EQ(screen::col(), 4);
  EXPECT_EQ(dataRow(0), "a11") << "drawn into the browse's window";
  EXPECT_EQ(dataRow(2), "a3") << "not yet";
  EXPECT_EQ(count("action"), actions);
  user.runUntilIdle();
  EXPECT_TRUE(brw->oBrw->stable()) << "the loop's next turns draw the rest without waiting";
  EXPECT_EQ(dataRow(9), "a20");
  EXPECT_EQ(count("action"), actions + 1) << "the action is posted once the display is stable";
}

TEST_F(BrowseTest, TheVerticalBarFollowsTheRecord) {
  makeWindow();
  makeBrowse({.nTop = 1, .nLeft = 2, .nBottom = 12, .nRight = 40});
  openAndRun();
  const int before = brw->sbVert->nOldPos;
  press("Ctrl+PgDn");
  EXPECT_EQ(pos, 100);
  EXPECT_EQ(brw->sbVert->nOldPos, brw->sbVert->nBottom - 1);
  EXPECT_NE(brw->sbVert->nOldPos, before);
}

TEST_F(BrowseTest, AFullWindowBrowseFollowsItsWindowButNotWhileMinimised) {
  makeWindow({.nTop = 2, .nLeft = 4, .nBottom = 16, .nRight = 60, .cTitle = "Data"});
  makeBrowse({.lFullWnd = true});
  EXPECT_EQ(wnd->anBorder()[3], 2);
  EXPECT_EQ(wnd->sbVert, brw->verticalBar());
  EXPECT_FALSE(brw->sbVert);
  openAndRun();
  auto expectFillsWindow = [&] {
    EXPECT_EQ(brw->oBrw->nBottom(), wnd->ViewHeight() - 1);
    EXPECT_EQ(brw->oBrw->nRight(), wnd->ViewWidth() - 1);
    EXPECT_TRUE(brw->oBrw->stable());
    EXPECT_EQ(dataRow(brw->oBrw->rowCount() - 1), "a" + std::to_string(brw->oBrw->rowCount()));
  };
  expectFillsWindow();
  EXPECT_TRUE(sendMessage(*wnd, WND_MINIMIZE));
  user.runUntilIdle();
  const int bottom = brw->oBrw->nBottom();
  EXPECT_FALSE(RESIZEBRW(*brw, makeEvent(event_type::kWindow, wnd->value(), WND_SIZE)));
  EXPECT_EQ(brw->oBrw->nBottom(), bottom);
  const long drawn = brw->oBrw->rowsDrawn();
  EXPECT_TRUE(sendMessage(*wnd, WND_RESTORE));
  user.runUntilIdle();
  expectFillsWindow();
  EXPECT_GE(brw->oBrw->rowsDrawn(), drawn + brw->oBrw->rowCount()) << "redrawn completely";
  wnd->Message(makeEvent(event_type::kWindow, wnd->value(), WND_SIZE, rt::makeArray({10, 40})));
  user.runUntilIdle();
  EXPECT_EQ(wnd->wBottom() - wnd->wTop() + 1, 10);
  expectFillsWindow();
}

TEST_F(BrowseTest, TBColumnIsAClassOfTheRegistry) {
  const rt::Value proto = TBColumn();
  ASSERT_TRUE(proto.isObject());
  const rt::Value block(rt::makeBlock([](auto) { return rt::Value("x"); }));
  const rt::Value col = objects::send(proto, "New", {rt::Value("Name"), block});
  ASSERT_TRUE(col.isObject());
  EXPECT_EQ(objects::send(col, "ClassName").asString(), "TBCOLUMN");
  EXPECT_EQ(objects::getVar(col, "Heading").asString(), "Name");
  objects::setVar(col, "Width", rt::Value(7));
  EXPECT_EQ(col.asObjectOf<tbrowse::Column>()->width, 7);
  EXPECT_EQ(col.asObjectOf<tbrowse::Column>()->format(col.asObjectOf<tbrowse::Column>()->value(), 3), "x  ");
}

TEST_F(BrowseTest, TVBrowseIsDescribedWithItsReadOnlyVariables) {
  makeWindow();
  makeBrowse({.nTop = 1, .nLeft = 2, .nBottom = 12, .nRight = 40, .lStatLine = true});
  const rt::Value b(brw);
  EXPECT_TRUE(isTrue(objects::getVar(b, "lStatLine")));
  EXPECT_TRUE(objects::getVar(b, "oBrw").isObject());
  const size_t before = errors.size();
  objects::setVar(b, "lStatLine", rt::Value(false));
  EXPECT_GT(errors.size(), before);
  errors.clear();

  const rt::Value engine = objects::getVar(b, "oBrw");
  objects::send(engine, "Down");
  objects::send(engine, "Down");
  EXPECT_EQ(objects::send(engine, "RowPos").asNumber(), 3);
  EXPECT_EQ(pos, 3);
  EXPECT_FALSE(isTrue(objects::send(engine, "Stable")));
  objects::send(engine, "ForceStable");
  EXPECT_TRUE(isTrue(objects::send(engine, "Stable")));
  EXPECT_EQ(objects::getVar(engine, "ColCount").asNumber(), 1);
  EXPECT_EQ(objects::send(objects::send(engine, "GetColumn", {1}), "ClassName").asString(), "TBCOLUMN");
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(brw->lStatLine());
}

}  // namespace
}  // namespace orb

namespace orb {
namespace {

TEST_F(BrowseTest, TheHighlightTakesTheFocusColourWhileTheBrowseHasTheFocus) {
  makeWindow();
  makeBrowse({.nTop = 1, .nLeft = 2, .nBottom = 12, .nRight = 40});
  TButton::New({.nRow = 14, .nCol = 2, .cPrompt = "Ok", .wndParent = wnd});
  openAndRun();
  const auto& e = *brw->oBrw;
  const int row = e.dataTop(), col = e.columnSpans()[0].last;  // a single column's spare lies on its left
  EXPECT_EQ(attrAt(row, col), brw->color(browse_colour::kHighlightFocused));
  EXPECT_EQ(attrAt(row + 1, col), brw->color(browse_colour::kData));
  press("Tab");
  EXPECT_FALSE(brw->lFocused);
  EXPECT_EQ(attrAt(row, col), brw->color(browse_colour::kHighlight));
  press("Tab");
  EXPECT_EQ(attrAt(row, col), brw->color(browse_colour::kHighlightFocused));
}

TEST_F(BrowseTest, ABrowseLeftDrawingWhenItsWindowClosesDrawsNowhereElse) {
  keepLoopRunning();
  const TWindowPtr other = wnd;
  const std::string before = textAt(0, 0, 8);
  makeWindow();
  makeBrowse({.nTop = 1, .nLeft = 2, .nBottom = 12, .nRight = 40});
  openAndRun();
  brw->oBrw->pageDown();
  wnd->Close();
  user.runUntilIdle();
  BACKSTABIL(*brw);
  wnd = other;
  EXPECT_EQ(textAt(0, 0, 8), before);
  EXPECT_FALSE(brw->oBrw->stable());
}

}  // namespace
}  // namespace orb
