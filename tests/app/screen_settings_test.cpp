#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/alert.hpp"
#include "app/font_loading.hpp"
#include "app/shape_table.hpp"
#include "app/wallpaper.hpp"
#include "app_fixture.hpp"

// The input layer has no font loading yet: the character generator calls
// are recorded here instead.
namespace orb::app {

struct FontCalls {
  std::vector<std::pair<std::string, int>> loads;
  int builtin = 0;
  std::vector<std::pair<int, std::string>> chars;
  std::set<std::string> loadable;
};

FontCalls& fontCalls() {
  static FontCalls calls;
  return calls;
}

bool loadFont(const std::string& file, int height) {
  fontCalls().loads.emplace_back(file, height);
  return fontCalls().loadable.contains(file);
}

void loadBuiltinFont() { ++fontCalls().builtin; }

void redefineChar(uint8_t code, std::string_view scanLines) { fontCalls().chars.emplace_back(code, scanLines); }

}  // namespace orb::app

namespace orb {
namespace {

using Loads = std::vector<std::pair<std::string, int>>;

std::string lines(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

class ScreenSettingsTest : public AppTest {
 protected:
  ScreenSettingsTest() { calls = app::FontCalls{}; }
  app::FontCalls& calls = app::fontCalls();
};

TEST_F(ScreenSettingsTest, InitLoadsTheFontOfTheCharacterMode) {
  startApp();
  EXPECT_EQ(calls.loads, (Loads{{"STD_16.FNT", 16}, {".\\STD_16.FNT", 16}}));  // not found: then in the font directory
  EXPECT_EQ(calls.builtin, 0);
}

TEST_F(ScreenSettingsTest, SetFont) {
  calls.loadable = {"FONTS\\MYFONT.FNT"};
  startApp({.cFontPath = "FONTS"});
  calls.loads.clear();
  EXPECT_EQ(app->SetFont(" myfont "), "STD_16.FNT");
  EXPECT_EQ(app->cFontFile, "MYFONT.FNT");
  EXPECT_EQ(calls.loads, (Loads{{"MYFONT.FNT", 16}, {"FONTS\\MYFONT.FNT", 16}}));
  EXPECT_TRUE(MCURSOR());  // shown again afterwards

  EXPECT_EQ(app->SetFont(), "MYFONT.FNT");
  EXPECT_EQ(app->SetFont("standard.rom"), "MYFONT.FNT");
  EXPECT_EQ(calls.builtin, 1);
  EXPECT_EQ(app->nCharMode(), 1);
  EXPECT_EQ(app->aShape, LOADSHAPES(false));
}

TEST_F(ScreenSettingsTest, TallScreensLoad8LineGlyphs) {
  ASSERT_TRUE(screen::setMode(50, 80));
  calls.loadable = {"STD_8.FNT"};
  startApp();
  EXPECT_EQ(calls.loads, (Loads{{"STD_8.FNT", 8}}));
}

TEST_F(ScreenSettingsTest, SetGraphic) {
  std::vector<std::string> alerts;
  const AlertFunction previous = setAlertFunction([&](std::string_view text, std::string_view title) {
    alerts.push_back(std::string(title) + ": " + std::string(text));
  });
  startApp();
  EXPECT_EQ(app->SetGraphic(1), 2);
  EXPECT_EQ(calls.builtin, 1);
  EXPECT_EQ(app->cFontFile, "STANDARD.ROM");
  EXPECT_EQ(app->aShape, LOADSHAPES(false));
  EXPECT_EQ(app->SetGraphic(3), 1);
  EXPECT_EQ(app->nCharMode(), 3);
  EXPECT_EQ(app->aShape, LOADSHAPES(false));
  EXPECT_EQ(alerts, std::vector<std::string>{"PROBLEM: Graphic mode not yet available"});
  app->SetFont("8pix_16");
  calls.loads.clear();
  EXPECT_EQ(app->SetGraphic(2), 3);
  EXPECT_EQ(calls.loads.front(), (std::pair<std::string, int>{"8PIX_16.FNT", 16}));
  EXPECT_EQ(app->aShape, LOADSHAPES(true, true));
  EXPECT_EQ(app->SetGraphic(7), 2);  // no such mode
  EXPECT_EQ(app->nCharMode(), 2);
  setAlertFunction(previous);
  ASSERT_EQ(errors.size(), 1u);
  errors.clear();
}

TEST_F(ScreenSettingsTest, SetMouse) {
  startApp();
  EXPECT_EQ(app->SetMouse(0), 1);
  EXPECT_FALSE(MACTIVE());
  EXPECT_EQ(app->SetMouse(2), 0);
  EXPECT_TRUE(MACTIVE());
  EXPECT_FALSE(MISGRAPHIC());
  EXPECT_EQ(app->SetMouse(), 2);
  EXPECT_EQ(app->SetMDelay(10), 5);
  EXPECT_EQ(app->SetMDelay(), 2);
}

TEST_F(ScreenSettingsTest, WallPaperPatternsRedefineTheUnitCharacters) {
  startApp({.xWallPaper = 1});
  ASSERT_EQ(calls.chars.size(), 2u);
  EXPECT_EQ(calls.chars[0],
            (std::pair<int, std::string>{0x07, lines({0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0xAA, 0xAA,
                                                      0xAA, 0xAA, 0xAA, 0xAA, 0xAA})}));
  EXPECT_EQ(calls.chars[1].first, 0x0F);
  EXPECT_TRUE(app->bWallPaper().isBlock());
  for (int row : {0, 24}) {
    EXPECT_EQ(user.charAt(row, 0), 0x07);
    EXPECT_EQ(user.charAt(row, 79), 0x0F);
    EXPECT_EQ(user.attrAt(row, 10), 0x07);
  }

  calls.chars.clear();
  const rt::Value defaultBlock = app->bWallPaper();
  EXPECT_TRUE(rt::exactlyEquals(app->SetWallPaper(3, std::string("W+/B")), defaultBlock));
  EXPECT_EQ(calls.chars.size(), 2u);
  EXPECT_EQ(calls.chars[1].second.substr(0, 2), lines({0x80, 0x40}));
  EXPECT_EQ(user.attrAt(5, 5), 0x1F);
  EXPECT_EQ(wallPaperAttribute(), 0x1F);

  calls.chars.clear();
  const std::string glyph(16, '\x55');
  app->SetWallPaper(rt::makeArray({glyph, glyph}));
  EXPECT_EQ(calls.chars, (std::vector<std::pair<int, std::string>>{{0x07, glyph}, {0x0F, glyph}}));
  app->SetWallPaper(9);  // no such pattern: the characters stay
  EXPECT_EQ(calls.chars.size(), 2u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScreenSettingsTest, TallScreensKeepTheFontsOwnWallPaperCharacters) {
  ASSERT_TRUE(screen::setMode(50, 80));
  startApp({.xWallPaper = 2});
  EXPECT_TRUE(calls.chars.empty());
  EXPECT_EQ(user.charAt(49, 0), 0x07);
}

TEST_F(ScreenSettingsTest, AWallPaperBlockPaintsTheDesktopItself) {
  startApp();
  int painted = 0;
  const rt::Value block = rt::makeBlock([&](std::span<const rt::Value>) {
    ++painted;
    screen::dispOutAt(0, 0, "painted");
    return rt::Value();
  });
  EXPECT_TRUE(app->SetWallPaper(block, std::string("R/B")).isNil());
  EXPECT_EQ(painted, 1);
  EXPECT_TRUE(user.shows("painted"));
  EXPECT_EQ(wallPaperAttribute(), 7);
  EXPECT_TRUE(calls.chars.empty());

  EXPECT_TRUE(app->SetVideoMode());  // no mode change, the desktop repainted
  EXPECT_EQ(painted, 2);
}

TEST_F(ScreenSettingsTest, BadWallPapersAreRefused) {
  startApp();
  app->SetWallPaper("pattern");
  app->SetWallPaper(rt::makeArray({"short", "glyphs"}));
  EXPECT_TRUE(calls.chars.empty());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0]->operation, "SETWPCHAR");
  errors.clear();
}

TEST_F(ScreenSettingsTest, SetVideoModeLoadsTheFontFamilyOfTheNewHeight) {
  startApp();
  calls.loads.clear();
  screen::dispOutAt(3, 3, "on the desktop");
  EXPECT_TRUE(app->SetVideoMode(43, 80));
  EXPECT_EQ(user.machine().rows(), 43);
  EXPECT_EQ(calls.loads.front(), (std::pair<std::string, int>{"STD_8.FNT", 8}));
  EXPECT_FALSE(user.shows("on the desktop"));  // no wallpaper: the desktop is cleared
  EXPECT_TRUE(user.machine().vga().eightDotCells());
  calls.loads.clear();
  EXPECT_TRUE(app->SetVideoMode(25, 80, std::string("own")));
  EXPECT_EQ(calls.loads.front(), (std::pair<std::string, int>{"OWN.FNT", 16}));
}

}  // namespace
}  // namespace orb
