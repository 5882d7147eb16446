// The screen fonts of the data folder as the character generator holds them
// once loaded: every file loads whole, the frame pieces of each family join
// into a closed outline, and the graphic pointer finds its codes blank.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shape_table.hpp"
#include "input/fonts.hpp"
#include "input/glyph_pointer.hpp"
#include "support/temp_root.hpp"
#include "support/virtual_user.hpp"

namespace orb {
namespace {

namespace fs = std::filesystem;

const fs::path kDataFolder = fs::path(ORB_BINARY_DIR) / "data";

class FontFilesTest : public files::fixtures::TempRoot {
 protected:
  testing::VirtualUser user;

  // Copies the data folder's font into the test's root and loads it.
  void load(const std::string& name, int height) {
    const std::string bytes = contents(kDataFolder / name);
    ASSERT_EQ(bytes.size(), 256u * static_cast<size_t>(height)) << name;
    put(name, bytes);
    ASSERT_TRUE(VSETFONT(name, height)) << name;
  }
  std::vector<uint8_t> glyph(int code, int height) {
    const uint8_t* at = user.machine().plane2() + code * 32;
    return {at, at + height};
  }
  static unsigned column(const std::vector<uint8_t>& rows, uint8_t mask) {
    unsigned bits = 0;
    for (size_t r = 0; r < rows.size(); ++r)
      if (rows[r] & mask) bits |= 1U << r;
    return bits;
  }
};

TEST_F(FontFilesTest, EveryFontOfTheDataFolderLoadsWhole) {
  int fonts = 0;
  for (const auto& entry : fs::directory_iterator(kDataFolder)) {
    if (entry.path().extension() != ".FNT") continue;
    const std::string name = entry.path().filename().string();
    const std::string bytes = contents(entry.path());
    const int height = bytes.size() == 2048 ? 8 : 16;
    SCOPED_TRACE(name);
    load(name, height);
    for (int code = 0; code < 256; ++code)
      for (int r = 0; r < height; ++r)
        ASSERT_EQ(glyph(code, height)[static_cast<size_t>(r)],
                  static_cast<uint8_t>(bytes[static_cast<size_t>(code * height + r)]))
            << "code " << code << " line " << r;
    ++fonts;
  }
  EXPECT_GE(fonts, 8);  // the two families in two heights and the lesson's other faces
}

struct Family {
  const char* file;
  int height;
  bool block;
};

TEST_F(FontFilesTest, FramePiecesJoinAndThePointerCodesAreBlank) {
  for (const Family f : {Family{"STD_16.FNT", 16, true}, Family{"STD_8.FNT", 8, true}, Family{"8PIX_16.FNT", 16, false},
                         Family{"8PIX_8.FNT", 8, false}, Family{"HEAVY.FNT", 16, true}}) {
    SCOPED_TRACE(f.file);
    load(f.file, f.height);
    const std::string frame = LOADSHAPES(true, f.block)[shape::kFrame - 1];
    const auto piece = [&](int i) { return glyph(static_cast<uint8_t>(frame[static_cast<size_t>(i)]), f.height); };
    enum { kTL, kT, kTR, kR, kBR, kB, kBL, kL };
    // Left to right: a piece's last column meets the next piece's first.
    for (auto [a, b] : {std::pair{kTL, kT}, {kT, kT}, {kT, kTR}, {kBL, kB}, {kB, kB}, {kB, kBR}}) {
      const unsigned right = column(piece(a), 0x01);
      EXPECT_NE(right, 0u) << a << " reaches no right edge";
      EXPECT_EQ(right, column(piece(b), 0x80)) << a << " into " << b;
    }
    // Top to bottom: a piece's last line meets the next piece's first.
    for (auto [a, b] : {std::pair{kTL, kL}, {kL, kL}, {kL, kBL}, {kTR, kR}, {kR, kR}, {kR, kBR}}) {
      EXPECT_NE(piece(a).back(), 0) << a << " reaches no bottom edge";
      EXPECT_EQ(piece(a).back(), piece(b).front()) << a << " into " << b;
    }
    for (uint8_t code : f.block ? input::GlyphPointer::kFirstCodes : input::GlyphPointer::kBlockCodes)
      EXPECT_EQ(glyph(code, f.height), std::vector<uint8_t>(static_cast<size_t>(f.height), 0)) << int{code};
  }
}

}  // namespace
}  // namespace orb
