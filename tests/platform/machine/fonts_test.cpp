// The built-in fonts as generated from data/fonts: bit order, glyph order and
// the shapes the framework's frames and blocks rely on.
#include "platform/machine/fonts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <string>

namespace {

using orb::machine::kFont8x16;
using orb::machine::kFont8x8;

struct Font {
  const char* name;
  const uint8_t* data;
  int height;

  std::span<const uint8_t> glyph(int code) const { return {data + code * height, static_cast<size_t>(height)}; }
};

const Font kFonts[] = {{"8x16", kFont8x16, 16}, {"8x8", kFont8x8, 8}};

bool column(std::span<const uint8_t> rows, int x) {
  const auto mask = static_cast<uint8_t>(0x80 >> x);
  for (uint8_t r : rows) {
    if (r & mask) return true;
  }
  return false;
}

// Which cell edges a glyph's pixels touch.
struct Edges {
  bool up, down, left, right;
  bool operator==(const Edges&) const = default;
};

Edges edgesOf(std::span<const uint8_t> g) { return {g.front() != 0, g.back() != 0, column(g, 0), column(g, 7)}; }

class FontTest : public testing::TestWithParam<Font> {};

TEST_P(FontTest, BlanksAreEmpty) {
  const Font& f = GetParam();
  for (int code : {0x00, 0x20, 0xFF}) {
    for (uint8_t r : f.glyph(code)) EXPECT_EQ(r, 0) << f.name << " glyph " << code;
  }
}

TEST_P(FontTest, BlocksFillWhatTheirNamesSay) {
  const Font& f = GetParam();
  const int half = f.height / 2;
  for (int y = 0; y < f.height; ++y) {
    EXPECT_EQ(f.glyph(0xDB)[y], 0xFF) << f.name << " full block row " << y;
    EXPECT_EQ(f.glyph(0xDC)[y], y < half ? 0x00 : 0xFF) << f.name << " lower half row " << y;
    EXPECT_EQ(f.glyph(0xDF)[y], y < half ? 0xFF : 0x00) << f.name << " upper half row " << y;
    // Left half is the high nibble: bit 7 is the leftmost pixel.
    EXPECT_EQ(f.glyph(0xDD)[y], 0xF0) << f.name << " left half row " << y;
    EXPECT_EQ(f.glyph(0xDE)[y], 0x0F) << f.name << " right half row " << y;
  }
}

TEST_P(FontTest, BoxLinesReachTheEdgesTheyJoin) {
  const Font& f = GetParam();
  struct Case {
    int code;
    Edges edges;
  };
  const Case cases[] = {
      {0xDA, {false, true, false, true}}, {0xBF, {false, true, true, false}},  // single corners
      {0xC0, {true, false, false, true}}, {0xD9, {true, false, true, false}},
      {0xC9, {false, true, false, true}}, {0xBC, {true, false, true, false}},  // double corners
      {0xC4, {false, false, true, true}}, {0xB3, {true, true, false, false}},  // straight lines
      {0xCD, {false, false, true, true}}, {0xBA, {true, true, false, false}},
      {0xD1, {false, true, true, true}},  {0xCF, {true, false, true, true}},  // the framework's tees
      {0xC5, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edgesOf(f.glyph(c.code)), c.edges) << f.name << " glyph " << std::hex << c.code;
  }
}

TEST_P(FontTest, CornersAndTeesLineUpWithStraightLines) {
  const Font& f = GetParam();
  // Where a corner's arm meets the edge it must match the straight line it
  // joins, or frames show a step at every corner.
  const auto single = f.glyph(0xB3), dbl = f.glyph(0xBA);
  EXPECT_EQ(f.glyph(0xDA).back(), single.back()) << f.name;
  EXPECT_EQ(f.glyph(0xC0).front(), single.front()) << f.name;
  EXPECT_EQ(f.glyph(0xD1).back(), single.back()) << f.name;
  EXPECT_EQ(f.glyph(0xC9).back(), dbl.back()) << f.name;
  EXPECT_EQ(f.glyph(0xBC).front(), dbl.front()) << f.name;
  for (int y = 0; y < f.height; ++y) {
    const bool singleRow = column(f.glyph(0xC4).subspan(y, 1), 7);
    const bool doubleRow = column(f.glyph(0xCD).subspan(y, 1), 0);
    EXPECT_EQ(column(f.glyph(0xDA).subspan(y, 1), 7), singleRow) << f.name << " row " << y;
    EXPECT_EQ(column(f.glyph(0xC9).subspan(y, 1), 7), doubleRow) << f.name << " row " << y;
    EXPECT_EQ(column(f.glyph(0xD1).subspan(y, 1), 0), doubleRow) << f.name << " row " << y;
  }
}

TEST_P(FontTest, LetterAStandsInItsCell) {
  const Font& f = GetParam();
  const auto a = f.glyph('A');
  EXPECT_TRUE(column(a, 0)) << f.name << ": the stems reach the left edge";
  EXPECT_FALSE(column(a, 7)) << f.name << ": the last column is the gap between letters";
  EXPECT_EQ(a.back(), 0) << f.name << ": nothing below the baseline";
  EXPECT_NE(a[f.height / 2], 0) << f.name;
  const auto b = f.glyph('B');
  EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin())) << f.name << ": glyphs in code order";
}

TEST_P(FontTest, CheckMarkIsDrawn) {
  const Font& f = GetParam();
  int set = 0;
  for (uint8_t r : f.glyph(0xFB)) set += std::popcount(r);
  EXPECT_GT(set, f.height) << f.name;
}

INSTANTIATE_TEST_SUITE_P(Builtin, FontTest, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<Font>& p) { return std::string("Font") + p.param.name; });

// The 8x16 cell leaves room above capitals; the 8x8 one starts them at the
// top. A swap of the two tables shows here.
TEST(Fonts, CapitalsSitWhereEachCellPutsThem) {
  EXPECT_EQ(kFont8x16['A' * 16], 0);
  EXPECT_NE(kFont8x8['A' * 8], 0);
}

}  // namespace
