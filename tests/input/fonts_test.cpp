#include "input/fonts.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine/fonts.hpp"
#include "support/temp_root.hpp"
#include "support/virtual_user.hpp"

namespace orb {
namespace {

class FontsTest : public files::fixtures::TempRoot {
 protected:
  testing::VirtualUser user;
  const uint8_t* glyph(int code) { return user.machine().plane2() + code * 32; }
  // A font whose glyph c has every scan line equal to c.
  static std::string patternFont(int bytes) {
    std::string s(static_cast<size_t>(bytes), '\0');
    for (int i = 0; i < bytes; ++i) s[static_cast<size_t>(i)] = static_cast<char>(i / 16);
    return s;
  }
};

TEST_F(FontsTest, LoadsWholeFontsOfEitherHeight) {
  put("MY.FNT", patternFont(4096));
  ASSERT_TRUE(VSETFONT("my.fnt", 16));
  EXPECT_EQ(glyph('A')[0], 'A');
  EXPECT_EQ(glyph('A')[15], 'A');

  // The same file read as 8-line glyphs: its first 2048 bytes.
  ASSERT_TRUE(VSETFONT("MY.FNT", 8));
  EXPECT_EQ(glyph(1)[0], 0);
  EXPECT_EQ(glyph(1)[7], 0);
  EXPECT_EQ(glyph(2)[0], 1);  // bytes 16-23 of the file
}

TEST_F(FontsTest, ShortOrMissingFilesChangeNothing) {
  put("SHORT.FNT", patternFont(4000));
  EXPECT_FALSE(VSETFONT("SHORT.FNT", 16));
  EXPECT_FALSE(VSETFONT("NONE.FNT", 16));
  EXPECT_EQ(glyph('A')[5], machine::kFont8x16['A' * 16 + 5]);
}

TEST_F(FontsTest, BuiltinFontRestoresUserFontsAndSingleGlyphs) {
  put("MY.FNT", patternFont(4096));
  struct Change {
    const char* what;
    bool userFont;
    bool singleGlyph;
  };
  for (const Change c :
       {Change{"user font", true, false}, Change{"single glyph", false, true}, Change{"both", true, true}}) {
    SCOPED_TRACE(c.what);
    if (c.userFont) {
      ASSERT_TRUE(VSETFONT("MY.FNT", 16));
    }
    if (c.singleGlyph) VSETCHAR(std::string(1, '\x07') + std::string(16, '\xFF'));
    EXPECT_NE(glyph(c.singleGlyph ? 7 : 'A')[9], machine::kFont8x16[(c.singleGlyph ? 7 : 'A') * 16 + 9]);
    EXPECT_TRUE(VSETFONT());
    for (int code = 0; code < 256; ++code)
      for (int line = 0; line < 16; ++line)
        ASSERT_EQ(glyph(code)[line], machine::kFont8x16[code * 16 + line]) << code << " line " << line;
  }
}

TEST_F(FontsTest, GlyphsWrittenAndReadStraightInTheGenerator) {
  auto lines = rt::array(16);
  for (int i = 0; i < 16; ++i) (*lines)[static_cast<size_t>(i)] = 0x80 >> (i % 8);
  VPUTGLYPH(0x0F, lines);
  EXPECT_EQ(glyph(0x0F)[1], 0x40);
  auto back = rt::array(16);
  VGETGLYPH(0x0F, back);
  EXPECT_EQ((*back)[9].asNumber(), 0x40);
  // Text access is back afterwards: the generator is not decoded at A000h.
  EXPECT_EQ(user.machine().read8(0xA0000), 0xFF);
}

}  // namespace
}  // namespace orb
