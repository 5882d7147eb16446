/*
 * Installs and removes the mouse on a virtual machine and checks what the driver is told and what
 * the query functions answer. Tests set the screen mode or adapter, install, then move the driver
 * and read the position back in cells. Others hand in bad arguments or take the driver away, to
 * show that the state stays as it was or that the answers are neutral.
 */
#include <gtest/gtest.h>

#include "input/mouse_fixture.hpp"
#include "orbel/input/mouse.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "support/error_recorder.hpp"

namespace orb {
namespace {

using InstallTest = MouseTest;

TEST_F(InstallTest, SetsTheDriverUpForCellUnits) {
  ASSERT_TRUE(MINSTALL(false));
  const auto& driver = user.machine().mouse();
  EXPECT_TRUE(driver.hasHandler());
  EXPECT_EQ(driver.mickeyRatioX(), 1);
  EXPECT_EQ(driver.mickeyRatioY(), 1);
  EXPECT_EQ(driver.minX(), 0);
  // Both limits lie inside the last cell, so the driver's furthest position still divides to a
  // cell on the screen: 5728 / 72 = 79 and, for y, 3184 / 128 = 24.
  EXPECT_EQ(driver.maxX(), 79 * 72 + 40);
  EXPECT_EQ(driver.minY(), 0);
  EXPECT_EQ(driver.maxY(), 24 * 128 + 7 * 16);
  EXPECT_TRUE(MACTIVE());
  EXPECT_TRUE(MISMOUSE());
  EXPECT_FALSE(MCURSOR()) << "the pointer starts hidden";
}

// Glyphs need an adapter with a loadable font: VGA (08h), MCGA (0Bh) or EGA (04h), but not CGA
// (02h), MDA (01h) or PGA (06h). The installation succeeds either way. Each case builds its own
// machine, because the display code is fixed when the machine is made.
TEST(Install, GlyphPointerOnlyWhenAskedAndTheAdapterCan) {
  struct Case {
    uint8_t displayCode;  // INT 10h 1A00h
    bool asked, graphic;
  };
  const Case cases[] = {
      {0x08, true, true},  {0x08, false, false}, {0x0B, true, true},  {0x04, true, true},
      {0x02, true, false}, {0x01, true, false},  {0x06, true, false},
  };
  for (const auto& c : cases) {
    FreshMouse mouse{machine::Config{.displayCode = c.displayCode}};
    ASSERT_TRUE(MINSTALL(c.asked));
    EXPECT_EQ(MISGRAPHIC(), c.graphic) << "display code " << int{c.displayCode} << (c.asked ? " asked" : "");
  }
}

TEST(Install, ReportsBecomeCellsOfTheCharacterHeight) {
  struct Case {
    int rows;
    int x, y;
    int row, col;
  };
  // A row is 128 units high at 25 rows and 64 at 50. So y = 64 * 40 + 63 = 2623 is row 40 at 50
  // rows, where a height of 128 would give 20.
  const Case cases[] = {
      {25, 0, 0, 0, 0},
      {25, 71, 127, 0, 0},
      {25, 72, 128, 1, 1},
      {25, 79 * 72 + 40, 24 * 128 + 112, 24, 79},
      {50, 72 * 30 + 5, 64 * 40 + 63, 40, 30},
      {50, 79 * 72, 49 * 64 + 56, 49, 79},
  };
  for (const auto& c : cases) {
    FreshMouse mouse;
    ASSERT_TRUE(screen::setMode(c.rows, 80));
    ASSERT_TRUE(MINSTALL(false));
    mouse.user.report(c.x, c.y, 2);
    EXPECT_EQ(MROW(), c.row) << c.rows << " rows, " << c.x << "," << c.y;
    EXPECT_EQ(MCOL(), c.col) << c.rows << " rows, " << c.x << "," << c.y;
    EXPECT_EQ(MBUTTON(), 2);
    EXPECT_EQ(rt::debugString(rt::Value(MSTATUS())), rt::debugString(rt::makeArray({c.row, c.col, 2})));
  }
}

TEST_F(InstallTest, RangeConfinesThePointerAndReturnsThePreviousOne) {
  ASSERT_TRUE(MINSTALL(false));
  const rt::Array area = rt::makeArray({5, 10, 20, 70});
  // The order is top, left, bottom, right. The array goes in with the new range and comes back
  // with the one it replaces.
  swapMouseArea(area);
  EXPECT_EQ(rt::debugString(rt::Value(area)), rt::debugString(rt::makeArray({0, 0, 24, 79})));
  // Starts inside the range, so that the next two moves run into its edges from within.
  user.moveTo(12, 40);
  user.moveTo(0, 0);
  EXPECT_EQ(MROW(), 5);
  EXPECT_EQ(MCOL(), 10);
  user.moveTo(24, 79);
  EXPECT_EQ(MROW(), 20);
  EXPECT_EQ(MCOL(), 70);

  // Given four numbers, MAREA hands the previous range back in an array of its own.
  const rt::Value previous = MAREA(1, 2, 3, 4);
  EXPECT_EQ(rt::debugString(previous), rt::debugString(rt::makeArray({5, 10, 20, 70})));
  const rt::Array back = rt::makeArray({0, 0, 24, 79});
  EXPECT_EQ(MAREA(back).asArray(), back) << "the array form fills the caller's array";
  EXPECT_EQ(rt::debugString(rt::Value(back)), rt::debugString(rt::makeArray({1, 2, 3, 4})));
  EXPECT_EQ(rt::debugString(MAREA()), rt::debugString(rt::array(4)));
}

TEST_F(InstallTest, BadRangeIsAnArgumentErrorAndChangesNothing) {
  ASSERT_TRUE(MINSTALL(false));
  rt::testing::ErrorRecorder errors;
  // Too few elements, an element that isn't a number, and no array at all. Each is one error.
  for (const rt::Array& bad : {rt::makeArray({1, 2, 3}), rt::makeArray({1, "2", 3, 4}), rt::Array{}}) {
    swapMouseArea(bad);
  }
  EXPECT_EQ(errors.errors.size(), 3u);
  EXPECT_EQ(errors.last().operation, "_MAREA");
  EXPECT_EQ(user.machine().mouse().maxX(), 79 * 72 + 40);
}

TEST_F(InstallTest, SetposMovesTheDriverToTheCellsCorner) {
  ASSERT_TRUE(MINSTALL(false));
  MSETPOS(7, 33);
  EXPECT_EQ(user.machine().mouse().x(), 33 * 72);
  EXPECT_EQ(user.machine().mouse().y(), 7 * 128);
  EXPECT_EQ(MROW(), 7);
  EXPECT_EQ(MCOL(), 33);
  EXPECT_TRUE(MCURSOR()) << "MSETPOS shows the pointer";

  rt::testing::ErrorRecorder errors;
  // One row below the screen, then one column left of it. Both are refused and the pointer stays
  // on its cell.
  MSETPOS(25, 0);
  MSETPOS(0, -1);
  EXPECT_EQ(errors.errors.size(), 2u);
  EXPECT_EQ(MROW(), 7);
}

TEST_F(InstallTest, ModeChangeSetsRangeAndCentreForTheNewHeight) {
  ASSERT_TRUE(MINSTALL(true));
  ASSERT_TRUE(screen::setMode(50, 80));
  // The engine isn't started in this test, so the mouse is told to read the new mode by hand.
  MREADAPT();
  const auto& driver = user.machine().mouse();
  EXPECT_EQ(driver.maxY(), 49 * 64 + 7 * 8);
  EXPECT_EQ(driver.maxX(), 79 * 72 + 40);
  EXPECT_EQ(MROW(), 24);
  EXPECT_EQ(MCOL(), 39);
  EXPECT_EQ(driver.y(), 24 * 64);
  // 49 * 64 = 3136 would be row 24 if rows still had 128 units.
  user.report(0, 49 * 64, 0);
  EXPECT_EQ(MROW(), 49) << "rows of 8 lines now";
}

// The position reads -1 once uninstalled. MISMOUSE asks whether a driver is there and MACTIVE
// whether the mouse is installed, so only the latter changes.
TEST_F(InstallTest, UninstallDropsTheHandler) {
  ASSERT_TRUE(MINSTALL(true));
  MCURSOR(true);
  MUNINSTALL();
  EXPECT_FALSE(user.machine().mouse().hasHandler());
  EXPECT_FALSE(MACTIVE());
  EXPECT_FALSE(MISGRAPHIC());
  EXPECT_FALSE(MCURSOR());
  EXPECT_EQ(MROW(), -1);
  EXPECT_TRUE(MISMOUSE()) << "the driver still answers";
}

TEST_F(InstallTest, WithoutADriverEverythingIsNeutral) {
  // Must come before MINSTALL, which then finds no driver and reports failure.
  user.machine().mouse().present = false;
  EXPECT_FALSE(MINSTALL());
  EXPECT_FALSE(MACTIVE());
  EXPECT_FALSE(MISMOUSE());
  EXPECT_FALSE(MISGRAPHIC());
  EXPECT_EQ(MROW(), -1);
  EXPECT_EQ(MCOL(), -1);
  EXPECT_EQ(MBUTTON(), -1);
  EXPECT_EQ(rt::debugString(rt::Value(MSTATUS())), rt::debugString(rt::makeArray({-1, -1, -1})));
  EXPECT_FALSE(MCURSOR(true));
  EXPECT_FALSE(MCURSOR());

  const rt::Array event = rt::array(5);
  user.click(3, 3);
  READEVENT(event);
  EXPECT_TRUE((*event)[0].isNil());
  EXPECT_TRUE(MREADEVENT().isNil());

  MSETPOS(5, 5);
  MSETPOS(-1, -1);  // what MSTATUS() gives back here
  EXPECT_EQ(MROW(), -1);
  const rt::Array area = rt::makeArray({5, 10, 20, 70});
  swapMouseArea(area);
  // Nothing was installed, so the range handed back is still all zeros.
  EXPECT_EQ(rt::debugString(rt::Value(area)), rt::debugString(rt::makeArray({0, 0, 0, 0}))) << "the stored range";
  EXPECT_TRUE(MAREA(5, 10, 20, 70).isNil());
}

TEST_F(InstallTest, DoubleClickIntervalRefusesNegativeValues) {
  rt::testing::ErrorRecorder errors;
  // A refused value returns the interval in force and keeps it, as the next call shows by
  // returning 5 again. Then 4 / 5 rounds down to 0.
  EXPECT_EQ(MDBLCLICK(-5), 5);
  EXPECT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(MDBLCLICK(4), 5);
  EXPECT_EQ(MDBLCLICK(), 0);
}

TEST(MisOver, BoundsAreIncluded) {
  struct Case {
    int row, col;
    bool over;
  };
  const Case cases[] = {
      {5, 10, true}, {20, 70, true}, {12, 40, true}, {4, 40, false}, {21, 40, false}, {12, 9, false}, {12, 71, false},
  };
  // MISOVER takes the row and column from the second and third elements of an event, and the area
  // as top, left, bottom, right.
  const rt::Array area = rt::makeArray({5, 10, 20, 70});
  for (const auto& c : cases) {
    EXPECT_EQ(MISOVER(rt::makeArray({1, c.row, c.col, 1}), area), c.over) << c.row << "," << c.col;
  }
}

// The first call has no column in its event, the second no right edge in its area. Each is an
// error and counts as not over.
TEST(MisOver, ShortArraysAreArgumentErrors) {
  rt::testing::ErrorRecorder errors;
  EXPECT_FALSE(MISOVER(rt::makeArray({1, 5}), rt::makeArray({0, 0, 9, 9})));
  EXPECT_FALSE(MISOVER(rt::makeArray({1, 5, 5}), rt::makeArray({0, 0, 9})));
  EXPECT_EQ(errors.errors.size(), 2u);
}

}  // namespace
}  // namespace orb
