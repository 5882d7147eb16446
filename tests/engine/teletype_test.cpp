#include <gtest/gtest.h>

#include <array>

#include "engine_fixture.hpp"

namespace orb::engine::testing {
namespace {

// A 4 × 10 client image at screen (1, 1), filled with four known rows.
class SmallWindowTest : public EngineTest {
 protected:
  using Rows = std::array<std::string, 4>;
  static inline const Rows kFill{"0123456789", "abcdefghij", "ABCDEFGHIJ", "klmnopqrst"};

  SmallWindowTest() {
    open({.handle = 1, .area = {0, 0, 5, 11}});
    for (int r = 0; r < 4; ++r) writeAt(r, 0, kFill[static_cast<size_t>(r)]);
  }
  void expectRows(const Rows& rows) {
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(imageRow(1, r, 0, 10), rows[static_cast<size_t>(r)]) << "image row " << r;
      EXPECT_EQ(screenText(r + 1, 1, 10), rows[static_cast<size_t>(r)]) << "screen row " << r;
    }
  }
};

TEST_F(SmallWindowTest, TeletypeControlCharactersAndScrolling) {
  struct Case {
    int row, col;
    std::string text;
    Rows rows;
    int cursorRow, cursorCol;
  };
  const Case cases[] = {
      {0, 0, "AB\rC", {"CB23456789", kFill[1], kFill[2], kFill[3]}, 0, 1},
      {0, 1, "\b\bX", {"X123456789", kFill[1], kFill[2], kFill[3]}, 0, 1},  // not past (0, 0)
      {1, 0, "\bY", {"012345678Y", kFill[1], kFill[2], kFill[3]}, 1, 0},    // back to the row above, then wrap
      {0, 8, "XYZ", {"01234567XY", "Zbcdefghij", kFill[2], kFill[3]}, 1, 1},
      {1, 4, "\n\n!", {kFill[0], kFill[1], kFill[2], "klmn!pqrst"}, 3, 5},
      {3, 2, "\nZ", {kFill[1], kFill[2], kFill[3], "  Z       "}, 3, 3},     // line feed on the last row
      {3, 9, "XY", {kFill[1], kFill[2], "klmnopqrsX", "Y         "}, 3, 1},  // wrapping past the last row
      {-5, 40, "Q", {"012345678Q", kFill[1], kFill[2], kFill[3]}, 1, 0},     // the cursor is clamped first
      {2, 2, "\a", {kFill[0], kFill[1], kFill[2], kFill[3]}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    for (int r = 0; r < 4; ++r) writeAt(r, 0, kFill[static_cast<size_t>(r)]);
    screen::setPos(c.row, c.col);
    const int bells = user.machine().bells();
    screen::qqOut(c.text);
    expectRows(c.rows);
    EXPECT_EQ(screen::row(), c.cursorRow);
    EXPECT_EQ(screen::col(), c.cursorCol);
    EXPECT_EQ(user.machine().bells() - bells, c.text == "\a" ? 1 : 0);
  }
}

TEST_F(SmallWindowTest, TeletypeDoesNothingWithFrameOutput) {
  VWSETOUT(1, true);
  screen::qqOut("frame");
  VWSETOUT(1);
  expectRows(kFill);
}

TEST_F(SmallWindowTest, ScrollingARegion) {
  struct Case {
    Rect r;
    int v, h;
    Rows rows;
  };
  const Case cases[] = {
      {{0, 0, 3, 9}, 1, 0, {kFill[1], kFill[2], kFill[3], "          "}},
      {{0, 0, 3, 9}, -1, 0, {"          ", kFill[0], kFill[1], kFill[2]}},
      {{0, 0, 3, 9}, 0, 2, {"23456789  ", "cdefghij  ", "CDEFGHIJ  ", "mnopqrst  "}},
      {{0, 0, 3, 9}, 0, -2, {"  01234567", "  abcdefgh", "  ABCDEFGH", "  klmnopqr"}},
      {{0, 0, 3, 9}, 1, 1, {"bcdefghij ", "BCDEFGHIJ ", "lmnopqrst ", "          "}},
      {{0, 0, 3, 9}, 0, 0, {"          ", "          ", "          ", "          "}},
      {{1, 1, 2, 4}, 1, 0, {kFill[0], "aBCDEfghij", "A    FGHIJ", kFill[3]}},
      {{-3, -3, 10, 20}, 1, 0, {kFill[1], kFill[2], kFill[3], "          "}},           // clamped to the image
      {{0, 0, 3, 9}, 10, 0, {"          ", "          ", "          ", "          "}},  // counts clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r.top << "," << c.r.left << " by " << c.v << "," << c.h);
    for (int r = 0; r < 4; ++r) writeAt(r, 0, kFill[static_cast<size_t>(r)]);
    screen::scroll(c.r.top, c.r.left, c.r.bottom, c.r.right, c.v, c.h);
    expectRows(c.rows);
  }
}

TEST_F(SmallWindowTest, VacatedCellsTakeTheStandardColour) {
  screen::scroll(0, 0, 3, 9, 1, 0);
  EXPECT_EQ(user.attrAt(4, 1), screen::standardAttr());
  EXPECT_EQ(user.attrAt(1, 1), 0x1F);
}

TEST_F(SmallWindowTest, ScrollingTheFrameImage) {
  VWSETOUT(1, true);
  writeAt(0, 0, "..TITLE.....");
  screen::scroll(0, 0, 0, 11, 0, 2);
  VWSETOUT(1);
  EXPECT_EQ(screenText(0, 0, 12), "TITLE.....  ");
  expectRows(kFill);  // the client is untouched
}

TEST_F(SmallWindowTest, BoxesInTheClientImage) {
  struct Case {
    Rect r;
    std::string frame;
    Rows rows;
  };
  const Case cases[] = {
      {{0, 0, 2, 4}, "*", {"*****56789", "*bcd*fghij", "*****FGHIJ", kFill[3]}},
      {{0, 2, 3, 5}, "+-+|+-+|.", {"01+--+6789", "ab|..|ghij", "AB|..|GHIJ", "kl+--+qrst"}},
      {{1, 1, 1, 3}, "abcdefgh", {kFill[0], "aabcefghij", kFill[2], kFill[3]}},  // one row: the top row only
      {{0, 5, 3, 5}, "ABCDEFGH", {"01234A6789", "abcdeHghij", "ABCDEHGHIJ", "klmnoGqrst"}},
      {{0, 4, 3, 3}, "*", kFill},  // right < left: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    for (int r = 0; r < 4; ++r) writeAt(r, 0, kFill[static_cast<size_t>(r)]);
    EXPECT_EQ(VWBOX(c.r.top, c.r.left, c.r.bottom, c.r.right, c.frame, 0x1F), 0);
    expectRows(c.rows);
    if (c.r.right >= c.r.left) {
      EXPECT_EQ(screen::row(), c.r.top + 1);
      EXPECT_EQ(screen::col(), c.r.left + 1);
    }
  }
}

TEST_F(SmallWindowTest, TheRunTimesBoxUsesTheStandardColour) {
  screen::dispBox(0, 0, 3, 9);
  EXPECT_EQ(user.charAt(1, 1), 0xDA);
  EXPECT_EQ(user.charAt(4, 10), 0xD9);
  EXPECT_EQ(user.attrAt(1, 1), screen::standardAttr());
  EXPECT_EQ(user.charAt(2, 2), 'b');  // no fill
}

TEST_F(SmallWindowTest, SavedRegionsComeBackAndShow) {
  const std::string saved = screen::saveScreen(1, 1, 2, 3);
  ASSERT_EQ(saved.size(), 12u);
  EXPECT_EQ(saved.substr(0, 2), std::string("b\x1F"));
  screen::scroll(0, 0, 3, 9);
  screen::restScreen(1, 1, 2, 3, saved);
  expectRows({"          ", " bcd      ", " BCD      ", "          "});
  EXPECT_EQ(screen::saveScreen(-1, -1, 1, 1).size(), 8u);  // clipped to the image
  screen::restScreen(2, 8, 3, 9, "XxYy");                  // a short buffer fills what it has
  EXPECT_EQ(imageRow(1, 2, 8, 2), "XY");
  EXPECT_EQ(imageRow(1, 3, 8, 2), "  ");
}

}  // namespace
}  // namespace orb::engine::testing
