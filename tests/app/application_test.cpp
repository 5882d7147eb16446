/*
 * Checks what an application takes from the machine, the start settings and ORBINIT when it
 * starts, how its tables are replaced, and what it gives back when uninstalled. Tests that start
 * one do so on a virtual machine and compare its fields with literal values or freshly loaded
 * tables. Errors collect in a list instead of ending the program, and AppTest fails a test that
 * leaves one there, so a test that provokes errors checks them and then clears the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/colour_table.hpp"
#include "app/shape_table.hpp"
#include "app_fixture.hpp"
#include "orbel/app/error_block.hpp"
#include "orbel/platform/rt/error.hpp"
#include "support/quit_capture.hpp"

namespace orb {
namespace {

class ApplicationTest : public AppTest {};

TEST_F(ApplicationTest, StartsFromTheHardwareOfAColourVga) {
  startApp();
  EXPECT_EQ(APP(), app);
  EXPECT_EQ(app->nAdapter, 5);
  EXPECT_EQ(app->nColorMode(), 2);
  EXPECT_EQ(app->nCharMode(), 2);
  EXPECT_EQ(app->nMouseMode(), 1);
  EXPECT_TRUE(app->lBlockChar);
  EXPECT_EQ(app->cFontFile, "STD_16.FNT");
  EXPECT_EQ(app->cFontPath, ".\\");
  EXPECT_EQ(app->cAppPath(), "C:\\");
  EXPECT_EQ(app->aVideo, (std::array<int, 2>{25, 80}));
  EXPECT_EQ(app->aColor, LOADCOLORS(2));
  EXPECT_EQ(app->aShape, LOADSHAPES(true, true));
  EXPECT_EQ(app->aKey, LOADKEYS());
  EXPECT_EQ(app->nShadow, 0);
  EXPECT_TRUE(app->bWallPaper().isNil());
  for (bool used : app->alIconPos) EXPECT_FALSE(used);
  EXPECT_EQ(app->aYesNo, (std::array<std::string, 2>{"Yes", "No"}));
  EXPECT_EQ(app->aWndCloseMnu, (std::array<std::string, 6>{" &Restore", " &Move", " &Size", " Mi&nimize", " Ma&ximize",
                                                           " &Close  Alt+F4 "}));
  EXPECT_TRUE(VONOFF());  // the window engine runs
  EXPECT_TRUE(MACTIVE());
  EXPECT_TRUE(MISGRAPHIC());
  EXPECT_TRUE(MCURSOR());
  // The pointer starts in mid-screen, counted from 0: row 12 of 0 to 24, column 39 of 0 to 79.
  EXPECT_EQ(MROW(), 12);
  EXPECT_EQ(MCOL(), 39);
  EXPECT_TRUE(screen::setBell());
  EXPECT_FALSE(screen::setBlink());
  EXPECT_EQ(screen::setCursor(), 0);
  EXPECT_TRUE(user.machine().vga().seq[1] & 1);  // 8-dot cells
  // Starting only builds the application; the server's status changes once its main loop is
  // activated, which this test never does.
  EXPECT_EQ(server->GetStatus(), TSysServer::kNeverActivated);
  EXPECT_TRUE(server->aWnd().empty());
}

TEST(Application, StartsFromOtherHardware) {
  struct Case {
    const char* name;
    machine::Config config;
    int adapter, colour, charMode, mouse;
    const char* font;
  };
  const Case cases[] = {
      {"monochrome VGA", {.displayCode = 7}, 5, 1, 2, 1, "STD_16.FNT"},
      {"Windows DOS box", {.windowsAl = 3}, 5, 2, 1, 2, "STANDARD.ROM"},
      {"EGA", {.displayCode = 4}, 4, 2, 2, 1, "STD_16.FNT"},
      {"CGA", {.displayCode = 2}, 1, 2, 1, 2, "STANDARD.ROM"},
      {"no display combination", {.displayCombination = false}, -1, 2, 1, 2, "STANDARD.ROM"},
  };
  // Each case needs a Session of its own, because the machine's configuration goes in through the
  // constructor. The destructor uninstalls the application, without which the next case would be
  // refused as a second one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.config);
    s.startApp();
    EXPECT_EQ(s.app->nAdapter, c.adapter);
    EXPECT_EQ(s.app->nColorMode(), c.colour);
    EXPECT_EQ(s.app->nCharMode(), c.charMode);
    EXPECT_EQ(s.app->nMouseMode(), c.mouse);
    EXPECT_EQ(s.app->cFontFile, c.font);
    // The shape table follows the character mode: mode 2 loads it with true as the first argument,
    // mode 1 with false.
    EXPECT_EQ(s.app->aShape, LOADSHAPES(c.charMode == 2, true));
    EXPECT_EQ(s.app->aColor, LOADCOLORS(c.colour));
    EXPECT_TRUE(s.errors.empty());
  }
}

// ORBINIT wins over the passed settings: C:1 beats a passed colour mode 2. Letters may be in
// either case, blanks around the parts don't matter, and the unknown Z:9 is passed over without an
// error. A font name without an extension gets .FNT (MYFONT becomes MYFONT.FNT, MY.FON stays), and
// a path gets a closing backslash unless it has one. V:1 also moves the mouse to mode 2 and the
// font to STANDARD.ROM.
TEST(Application, OrbInitOverridesTheProgramAndTheHardware) {
  struct Case {
    const char* orbinit;
    StartSettings passed;
    int colour, charMode, mouse;
    bool block;
    const char* font;
    const char* path;
  };
  const Case cases[] = {
      {"c:1 , m:0", {}, 1, 2, 0, true, "STD_16.FNT", ".\\"},
      {"C:1", {.nColorMode = 2}, 1, 2, 1, true, "STD_16.FNT", ".\\"},
      {"F:MYFONT", {}, 2, 2, 1, true, "MYFONT.FNT", ".\\"},
      {"F:MY.FON", {}, 2, 2, 1, true, "MY.FON", ".\\"},
      {"P:FONTS", {}, 2, 2, 1, true, "STD_16.FNT", "FONTS\\"},
      {"P:FONTS\\", {}, 2, 2, 1, true, "STD_16.FNT", "FONTS\\"},
      {"", {.cFontPath = "  FONTS  "}, 2, 2, 1, true, "STD_16.FNT", "FONTS\\"},
      {"B:F", {}, 2, 2, 1, false, "8PIX_16.FNT", ".\\"},
      {"V:1", {.nCharMode = 2}, 2, 1, 2, true, "STANDARD.ROM", ".\\"},
      {"M:2,Z:9", {}, 2, 2, 2, true, "STD_16.FNT", ".\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("ORBINIT=") + c.orbinit);
    Session s;
    // Must come after the Session, which removes ORBINIT for its own lifetime and would hide a
    // value set earlier.
    const rt::ScopedEnv env("ORBINIT", c.orbinit);
    s.startApp(c.passed);
    EXPECT_EQ(s.app->nColorMode(), c.colour);
    EXPECT_EQ(s.app->nCharMode(), c.charMode);
    EXPECT_EQ(s.app->nMouseMode(), c.mouse);
    EXPECT_EQ(MACTIVE(), c.mouse != 0);
    EXPECT_EQ(s.app->lBlockChar, c.block);
    EXPECT_EQ(s.app->cFontFile, c.font);
    EXPECT_EQ(s.app->cFontPath, c.path);
    EXPECT_TRUE(s.errors.empty());
  }
}

TEST_F(ApplicationTest, TallScreensWithThe8PixelFamilyTakeThe8LineFont) {
  // Set before the start, since the font is chosen from the rows found then: without block
  // characters 43 rows take 8PIX_8.FNT, where 25 rows take 8PIX_16.FNT.
  ASSERT_TRUE(screen::setMode(43, 80));
  startApp({.lBlockChar = false});
  EXPECT_EQ(app->cFontFile, "8PIX_8.FNT");
  EXPECT_EQ(app->aVideo, (std::array<int, 2>{43, 80}));
  EXPECT_EQ(app->aShape, LOADSHAPES(true, false));
  EXPECT_FALSE(user.machine().vga().seq[1] & 1);  // 9-dot cells stay without block characters
}

TEST_F(ApplicationTest, ASecondApplicationIsRefused) {
  startApp({.nColorMode = 1});
  // The refused start returns null and applies none of its settings, so the colour mode stays 1.
  EXPECT_EQ(TAplication::New({.nColorMode = 2}), nullptr);
  EXPECT_EQ(APP(), app);
  EXPECT_EQ(app->nColorMode(), 1);
}

TEST_F(ApplicationTest, UnInstallRestoresTheScreenAndAllowsANewStart) {
  ASSERT_TRUE(screen::setMode(50, 80));
  startApp();
  // The start found 50 rows and the screen now has 25, so 50 rows after UnInstall can only come
  // from restoring the mode found at the start.
  ASSERT_TRUE(screen::setMode(25, 80));
  screen::dispOutAt(3, 3, "left behind");
  app->UnInstall();
  EXPECT_EQ(APP(), nullptr);
  EXPECT_FALSE(VONOFF());
  EXPECT_FALSE(MACTIVE());
  EXPECT_TRUE(screen::setBlink());
  EXPECT_EQ(screen::standardAttr(), 0x07);
  EXPECT_EQ(user.machine().rows(), 50);
  EXPECT_FALSE(user.shows("left behind"));
  EXPECT_EQ(screen::row(), 0);
  EXPECT_EQ(screen::col(), 0);

  const auto again = TAplication::New();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(APP(), again);
}

TEST_F(ApplicationTest, Version) { EXPECT_EQ(OBVERSION(), "ORB 1.5"); }

TEST_F(ApplicationTest, RunTimeErrorsGoToTheFrameworkHandler) {
  startApp();
  // The session's handler records the error and answers false, and raise comes back here instead
  // of ending the program.
  rt::raise(rt::baseError(rt::gen::kArg, rt::base::kArgument, "SOMEWHERE"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->operation, "SOMEWHERE");
  // Emptied here, so that the empty list at the end shows that the second error reached the
  // replacement alone.
  errors.clear();

  // The handler can be replaced while the application runs.
  int seen = 0;
  const rt::Block previous = setFrameworkErrorHandler(rt::makeBlock([&](std::span<const rt::Value>) {
    ++seen;
    return rt::Value(false);
  }));
  rt::raise(rt::baseError(rt::gen::kArg, rt::base::kArgument, "ELSEWHERE"));
  // The replacement refers to the local counter, so it has to be taken out before this function
  // returns.
  setFrameworkErrorHandler(previous);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(errors.empty());
}

// Works without a Session, whose handler would catch the errors first; with no handler set, the
// framework's block falls back on its own defaults.
TEST(InterimErrorHandler, ZeroDivisorGivesZeroAndOtherErrorsEndTheProgram) {
  testing::VirtualUser user;
  setFrameworkErrorHandler(nullptr);
  const rt::Block previous = rt::setErrorBlock(frameworkErrorBlock());
  EXPECT_EQ(rt::divide(1, 0).asNumber(), 0);
  // This error ends the program, so it is raised inside quitOutcomeOf, which hands back the exit
  // code and the error text for checking.
  const auto outcome =
      testing::quitOutcomeOf([] { rt::raise(rt::baseError(rt::gen::kArg, rt::base::kArgument, "SOMEWHERE")); });
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_TRUE(outcome.stderrText.starts_with("Error BASE/1099  Argument error: SOMEWHERE\n")) << outcome.stderrText;
  // The error block outlives this test, so the former one goes back for the tests that follow.
  rt::setErrorBlock(previous);
}

TEST_F(ApplicationTest, ColourModeRebuildsTheColourTable) {
  startApp();
  // Without an argument the call only reads the mode; with one it answers the mode that was in
  // force before.
  EXPECT_EQ(app->SetColorMode(), 2);
  EXPECT_EQ(app->SetColorMode(1), 2);
  EXPECT_EQ(app->nColorMode(), 1);
  EXPECT_EQ(app->aColor, LOADCOLORS(1));
  // Passing 3 answers the current mode, 1, and leaves the table of mode 1 in place.
  EXPECT_EQ(app->SetColorMode(3), 1);
  EXPECT_EQ(app->aColor, LOADCOLORS(1));
}

TEST_F(ApplicationTest, ReplacingTables) {
  startApp();
  const auto colours = app->aColor;
  EXPECT_EQ(app->SetOBColor(), colours);  // without an argument: the current table
  auto own = colours;
  own[6] = "R/B";
  EXPECT_EQ(app->SetOBColor(own), colours);
  EXPECT_EQ(app->aColor[6], "R/B");

  EXPECT_EQ(app->SetShapes(), std::nullopt);  // without an argument: nothing
  const auto shapes = LOADSHAPES(false);
  // As with the colours, the answer is the table that was replaced.
  EXPECT_EQ(app->SetShapes(shapes), LOADSHAPES(true, true));
  EXPECT_EQ(app->aShape, shapes);

  // Entries count from 1 in the call and from 0 in the field, so entry 9 is aKey[8].
  EXPECT_EQ(app->SetOBKey(9), (std::vector<int>{-35, 257}));
  EXPECT_EQ(app->aKey[8], (std::vector<int>{-35, 257}));
  EXPECT_EQ(app->SetOBKey(9, std::vector<int>{-35}), (std::vector<int>{-35, 257}));
  EXPECT_EQ(app->aKey[8], std::vector<int>{-35});
  EXPECT_TRUE(errors.empty());
}

// A table that is too short is refused whole, leaving the current one as it was. Key entries 0 and
// 13 lie outside the range, so both calls answer an empty list. Each of the four calls raises one
// error, in call order.
TEST_F(ApplicationTest, IncompleteTablesAreRefused) {
  startApp();
  const auto colours = app->aColor;
  const auto shapes = app->aShape;
  app->SetOBColor(std::vector<std::string>{"W/N"});
  app->SetShapes(std::vector<std::string>(28));
  EXPECT_TRUE(app->SetOBKey(13).empty());
  EXPECT_TRUE(app->SetOBKey(0, std::vector<int>{1}).empty());
  EXPECT_EQ(app->aColor, colours);
  EXPECT_EQ(app->aShape, shapes);
  EXPECT_EQ(app->aKey, LOADKEYS());
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0]->operation, "SETOBCOLOR");
  EXPECT_EQ(errors[1]->operation, "SETSHAPES");
  EXPECT_EQ(errors[2]->operation, "SETOBKEY");
  errors.clear();
}

}  // namespace
}  // namespace orb
