// The browse engine: column widths and layout, separators, frozen columns,
// movement, and a display that is brought up to date one row a step,
// reusing the rows that stay on screen.
#include <string>
#include <vector>

#include "engine_fixture.hpp"

namespace orb::tbrowse {
namespace {

rt::Value constant(rt::Value v) {
  return rt::Value(rt::makeBlock([v](auto) { return v; }));
}

TEST(ColumnTest, WidthAndFormatComeFromHeadingFootingValueAndPicture) {
  struct Case {
    std::string heading, footing;
    rt::Value value;
    std::string picture;
    int width;
    int shown;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"Name", "", rt::Value("ab"), "", 0, 4, "ab  "},
      {"A;Longer", "", rt::Value("x"), "", 0, 6, "x     "},
      {"N", "Total sum", rt::Value("x"), "", 0, 9, "x        "},
      {"N", "", rt::Value("abcdef"), "", 3, 3, "abc"},
      {"", "", rt::Value("abc"), "@!", 0, 3, "ABC"},
      {"", "", rt::Value(3.5), "999.99", 0, 6, "  3.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading + "/" + c.picture);
    Column col(c.heading, constant(c.value));
    col.footing = c.footing;
    col.picture = c.picture;
    col.width = c.width;
    EXPECT_EQ(col.shownWidth(), c.shown);
    EXPECT_EQ(col.format(col.value(), col.shownWidth()), c.text);
  }
}

TEST(ColumnTest, TheColourBlockPicksThePairAndDefColorStandsInForIt) {
  Column col("", constant(rt::Value(5)));
  EXPECT_EQ(col.colours(col.value()), std::make_pair(1, 2));
  col.colorBlock = rt::Value(rt::makeBlock([](std::span<const rt::Value> a) {
    return rt::Value(rt::makeArray({a[0].asNumber() > 3 ? 4 : 1, 3}));
  }));
  EXPECT_EQ(col.colours(col.value()), std::make_pair(4, 3));
}

TEST_F(EngineTest, SpareWidthGoesHalfLeftOfTheFirstScrollingColumnAndTheRestRightOfTheLast) {
  struct Case {
    const char* name;
    std::vector<int> widths;
    int freeze;
    std::vector<ColumnSpan> spans;
  };
  const std::vector<Case> cases = {
      {"two columns", {5, 5}, 0, {{1, 0, 8}, {2, 10, 19}}},
      {"one column: the left half only", {6}, 0, {{1, 0, 12}}},
      {"three columns", {4, 4, 4}, 0, {{1, 0, 6}, {2, 8, 11}, {3, 13, 19}}},
      {"a frozen column takes none", {4, 4, 4}, 1, {{1, 0, 3}, {2, 5, 11}, {3, 13, 19}}},
      {"the second does not fit", {12, 12}, 0, {{1, 0, 15}}},
      {"exactly full", {9, 10}, 0, {{1, 0, 8}, {2, 10, 19}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make(0, 5, 19, 10);
    for (int w : c.widths) b->addColumn(data->column("", "r", w));
    b->setFreeze(c.freeze);
    EXPECT_EQ(b->columnSpans(), c.spans);
  }
}

TEST_F(EngineTest, TextStartsAfterTheSpareOnItsLeft) {
  make(0, 2, 19, 3);
  b->addColumn(data->column("", "a", 5));
  b->addColumn(data->column("", "b", 5));
  b->forceStable();
  EXPECT_EQ(grid->text(0, 0, 20), "    a1    b1        ");
}

TEST_F(EngineTest, SeparatorsStandUnderTheHeadingsBetweenTheColumnsAndOverTheFootings) {
  make(0, 5, 7, 10);
  b->setHeadSep("T=");
  b->setColSep("| ");
  b->setFootSep("B=");
  b->addColumn(data->column("H1", "a", 3));
  b->addColumn(data->column("H2", "b", 3));
  b->forceStable();
  EXPECT_EQ(b->rowCount(), 3);
  EXPECT_EQ(grid->row(0).substr(0, 8), "H1   H2 ");
  EXPECT_EQ(grid->row(1).substr(0, 8), "===T====");
  EXPECT_EQ(grid->row(2).substr(0, 8), "a1 | b1 ");
  EXPECT_EQ(grid->row(4).substr(0, 8), "a3 | b3 ");
  EXPECT_EQ(grid->row(5).substr(0, 8), "===B====");

  b->getColumn(1)->footing = "F";
  b->configure();
  b->forceStable();
  EXPECT_EQ(b->rowCount(), 2);
  EXPECT_EQ(grid->row(4).substr(0, 8), "===B====");
  EXPECT_EQ(grid->row(5).substr(0, 8), "F       ");
}

TEST_F(EngineTest, WithoutHeadingsThereIsNoHeadingSeparator) {
  make(0, 3, 7, 10);
  b->setHeadSep("T=");
  b->addColumn(data->column("", "a", 8));
  b->forceStable();
  EXPECT_EQ(b->rowCount(), 4);
  EXPECT_EQ(grid->row(0).substr(0, 2), "a1");
}

TEST_F(EngineTest, FrozenColumnsStayWhileTheOthersPan) {
  make(0, 2, 19, 10);
  b->setFreeze(1);
  for (const char* p : {"a", "b", "c", "d", "e"}) b->addColumn(data->column("", p, 8));
  b->forceStable();
  EXPECT_EQ(b->leftVisible(), 2);
  EXPECT_EQ(b->rightVisible(), 2);
  struct Step {
    void (Browse::*move)();
    int colPos, leftVisible;
    std::string row;
  };
  const std::vector<Step> steps = {
      {&Browse::right, 2, 2, "a1        b1        "},   {&Browse::right, 3, 3, "a1        c1        "},
      {&Browse::panEnd, 5, 5, "a1        e1        "},  {&Browse::panLeft, 4, 4, "a1        d1        "},
      {&Browse::panHome, 1, 2, "a1        b1        "}, {&Browse::panRight, 1, 3, "a1        c1        "},
      {&Browse::left, 1, 3, "a1        c1        "},
  };
  for (const Step& s : steps) {
    ((*b).*(s.move))();
    b->forceStable();
    EXPECT_EQ(b->colPos(), s.colPos);
    EXPECT_EQ(b->leftVisible(), s.leftVisible);
    EXPECT_EQ(grid->text(0, 0, 20), s.row);
  }
}

TEST_F(EngineTest, EachStepDrawsOneRow) {
  make(0, 9, 4, 100);
  b->addColumn(data->column("", "r", 5));
  for (int step = 1; step <= 10; ++step) {
    EXPECT_EQ(b->stabilize(), step == 10) << step;
    EXPECT_EQ(b->rowsDrawn(), step);
    EXPECT_EQ(grid->text(step - 1, 0, 4), ("r" + std::to_string(step) + "  ").substr(0, 4));
    if (step < 10) {
      EXPECT_EQ(grid->text(step, 0, 3), "...");
    }
    EXPECT_EQ(data->pos, 1) << "the data is back on the cursor's row between steps";
  }
  EXPECT_EQ(grid->attrAt(0, 0), 2) << "the current cell highlighted once stable";
  EXPECT_EQ(grid->attrAt(1, 0), 1);
}

TEST_F(EngineTest, AMoveWithinThePageRedrawsNoRow) {
  make(0, 9, 4, 100);
  b->addColumn(data->column("", "r", 5));
  b->forceStable();
  const long drawn = b->rowsDrawn();
  b->down();
  b->down();
  EXPECT_FALSE(b->stable());
  EXPECT_EQ(steps(), 1);
  EXPECT_EQ(b->rowsDrawn(), drawn);
  EXPECT_EQ(grid->attrAt(0, 0), 1);
  EXPECT_EQ(grid->attrAt(2, 0), 2);
  EXPECT_EQ(data->pos, 3);
}

TEST_F(EngineTest, AOneRowScrollScrollsTheRowsAndDrawsOne) {
  struct Case {
    const char* name;
    void (Browse::*move)();
    int startRecord, scroll;
    int firstShown;
  };
  const std::vector<Case> cases = {
      {"down from the last row", &Browse::down, 10, 1, 2},
      {"up from the first row", &Browse::up, 11, -1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid = std::make_shared<Grid>(30, 60);
    make(0, 9, 4, 100);
    b->addColumn(data->column("", "r", 5));
    if (c.scroll < 0) {
      data->pos = c.startRecord;  // the cursor on the first row of 11..20
      b->refreshAll();
    } else {
      for (int i = 1; i < c.startRecord; ++i) b->down();
    }
    b->forceStable();
    const long drawn = b->rowsDrawn();
    grid->scrolls.clear();
    ((*b).*(c.move))();
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(b->rowsDrawn(), drawn + 1);
    EXPECT_EQ(grid->scrolls, std::vector<int>{c.scroll});
    for (int r = 0; r < 10; ++r)
      EXPECT_EQ(grid->text(r, 0, 5),
                "r" + std::to_string(c.firstShown + r) + std::string(r + c.firstShown < 10 ? 3 : 2, ' '))
          << r;
    const int cursor = c.scroll > 0 ? 9 : 0;
    EXPECT_EQ(grid->attrAt(cursor, 0), 2);
    EXPECT_EQ(grid->attrAt(c.scroll > 0 ? 8 : 1, 0), 1);
  }
}

class MovesTest : public EngineTest {
 protected:
  void SetUp() override {
    make(0, 9, 4, 25);
    b->addColumn(data->column("", "r", 5));
    b->forceStable();
  }
  // The records shown, 0 for a blank row.
  std::vector<int> shown() {
    b->forceStable();
    std::vector<int> out;
    for (int r = 0; r < 10; ++r) {
      const std::string t = grid->text(r, 0, 5);
      out.push_back(t[0] == 'r' ? std::stoi(t.substr(1)) : 0);
    }
    return out;
  }
  static std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < from + 10; ++i) v.push_back(i <= to ? i : 0);
    return v;
  }
};

TEST_F(MovesTest, PagesMoveAWholePageAndStopAtTheEnds) {
  struct Step {
    void (Browse::*move)();
    int record, rowPos, first;
    bool hitTop, hitBottom;
  };
  const std::vector<Step> steps = {
      {&Browse::pageDown, 11, 1, 11, false, false},  {&Browse::pageDown, 21, 1, 21, false, false},
      {&Browse::pageDown, 25, 5, 21, false, false},  {&Browse::pageDown, 25, 5, 21, false, true},
      {&Browse::pageUp, 15, 5, 11, false, false},    {&Browse::pageUp, 5, 5, 1, false, false},
      {&Browse::pageUp, 1, 1, 1, false, false},      {&Browse::pageUp, 1, 1, 1, true, false},
      {&Browse::goBottom, 25, 10, 16, false, false}, {&Browse::up, 24, 9, 16, false, false},
      {&Browse::goTop, 1, 1, 1, false, false},       {&Browse::up, 1, 1, 1, true, false},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++i);
    ((*b).*(s.move))();
    EXPECT_EQ(data->pos, s.record);
    EXPECT_EQ(b->rowPos(), s.rowPos);
    EXPECT_EQ(b->hitTop(), s.hitTop);
    EXPECT_EQ(b->hitBottom(), s.hitBottom);
    EXPECT_EQ(shown(), range(s.first, 25));
  }
}

TEST_F(MovesTest, FewerRecordsThanRowsLeaveBlankRows) {
  data->count = 3;
  b->goBottom();
  EXPECT_EQ(b->rowPos(), 3);
  EXPECT_EQ(shown(), range(1, 3));
  EXPECT_EQ(grid->text(5, 0, 5), std::string(5, ' '));
  b->down();
  EXPECT_TRUE(b->hitBottom());
  EXPECT_EQ(data->pos, 3);
}

TEST_F(MovesTest, APageDownRedrawsEveryRowWithoutScrolling) {
  const long drawn = b->rowsDrawn();
  grid->scrolls.clear();
  b->pageDown();
  EXPECT_EQ(steps(), 10);
  EXPECT_EQ(b->rowsDrawn(), drawn + 10);
  EXPECT_TRUE(grid->scrolls.empty());
}

TEST_F(MovesTest, ARecordAddedBelowTheLastIsReachedAndDrawn) {
  data->count = 3;
  b->goTop();
  b->forceStable();
  data->count = 4;
  b->down();
  b->down();
  b->down();
  EXPECT_EQ(b->rowPos(), 4);
  EXPECT_EQ(shown(), range(1, 4));
}

}  // namespace
}  // namespace orb::tbrowse
