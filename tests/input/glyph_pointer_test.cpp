/*
 * Draws the mouse pointer as six redefined characters and compares what lands in the virtual
 * machine with a model worked out here. The pixel tests copy the font from plane 2, move the
 * pointer through the virtual user, then read the six codes back from text memory and their glyphs
 * from plane 2. The wanted pixels come from the font copy, the characters underneath and the
 * masks, so the copy must not be read for codes the pointer itself redefines.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "input/mouse_fixture.hpp"
#include "input/pointer.hpp"
#include "orbel/input/mouse.hpp"
#include "orbel/platform/screen/screen.hpp"
#include "support/error_recorder.hpp"

namespace orb {
namespace {

// Bit 15 of a row is the leftmost pixel. A text pixel is ORed with orMask and then ANDed with
// andMask, so a clear bit in andMask wins. Tables of 8 rows leave the rest of the arrays zero, and
// a zero andMask row would blank the text, which is why the row count is kept.
struct Masks {
  std::array<uint16_t, 16> orMask, andMask;
  int rows;
};

// Row 0 shows the scheme: 0x4000 sets column 1, 0x5FFF clears columns 0 and 2 as an outline, and
// the other columns keep the text's pixels.
constexpr Masks kArrow16{{0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00, 0x7F80, 0x7FC0, 0x7C00, 0x6C00,
                          0x4600, 0x0600, 0x0300, 0x0300, 0x0000},
                         {0x5FFF, 0x6FFF, 0x77FF, 0x7BFF, 0x7DFF, 0x7EFF, 0x7F7F, 0x7FBF, 0x7FDF, 0x7C1F, 0x6DFF,
                          0x56FF, 0x36FF, 0xFB7F, 0xFB7F, 0xFC7F},
                         16};
constexpr Masks kHand16{{0x0000, 0x0000, 0x0C00, 0x0C00, 0x0C00, 0x0DB0, 0x6DB6, 0x6DB6, 0x6FFE, 0x6FFE, 0x7FFE, 0x3FFC,
                         0x1FF8, 0x0FF0, 0x0000, 0x0000},
                        {0xFFFF, 0xF3FF, 0xEDFF, 0xEDFF, 0xEC0F, 0x8DB1, 0x6DB6, 0x6DB6, 0x6FFE, 0x6FFE, 0x7FFE, 0xBFFD,
                         0xDFFB, 0xEFF7, 0xF00F, 0xFFFF},
                        16};
// The even rows of kArrow16 at full width, for characters 8 lines high.
constexpr Masks kArrow8{{0x4000, 0x7000, 0x7C00, 0x7F00, 0x7FC0, 0x6C00, 0x0600, 0x0300},
                        {0x5FFF, 0x77FF, 0x7DFF, 0x7F7F, 0x7FDF, 0x6DFF, 0x36FF, 0xFB7F},
                        8};
constexpr Masks kMove8{{0x0100, 0x0380, 0x1110, 0x3FF8, 0x1110, 0x0380, 0x0100, 0x0000},
                       {0xFD7F, 0xEBAF, 0xD117, 0xBFFB, 0xD117, 0xEBAF, 0xFD7F, 0xFEFF},
                       8};

using Codes = std::array<uint8_t, 6>;
// Listed row by row: the first three codes make the upper cells, the last three the lower ones.
// All the helpers here use that order.
constexpr Codes kFirstCodes{0x0B, 0x0C, 0x0D, 0x1B, 0x1C, 0x1D};
// Characters with set and clear pixels, so that both masks show.
constexpr Codes kBase{'#', 0xDB, 'M', 0xB1, 'W', 0xDB};

using Glyphs = std::array<std::vector<uint8_t>, 6>;

// The 3 × 2 cells as one block of 24 × 2h pixels: each pixel of the base
// glyphs under the mask's pixel at (pixel - hot spot), where there is one.
Glyphs expectedGlyphs(const std::vector<uint8_t>& font, const Codes& base, const Masks& m, int h, int p, int q) {
  Glyphs g;
  // A glyph takes 32 bytes in plane 2 whatever its height; only the first h lines are displayed
  // and compared.
  for (int i = 0; i < 6; ++i) g[i].assign(&font[base[i] * 32], &font[base[i] * 32 + h]);
  for (int gy = 0; gy < 2 * h; ++gy) {
    for (int gx = 0; gx < 24; ++gx) {
      uint8_t& line = g[(gy / h) * 3 + gx / 8][gy % h];
      const int bit = 7 - gx % 8;
      const int my = gy - p, mx = gx - q;
      int set = 0, keep = 1;
      // The block is larger than the mask, so pixels outside it keep set = 0 and keep = 1, which
      // leaves the text as it was. The test also keeps the shift below from going negative.
      if (my >= 0 && my < m.rows && mx >= 0 && mx < 16) {
        set = (m.orMask[my] >> (15 - mx)) & 1;
        keep = (m.andMask[my] >> (15 - mx)) & 1;
      }
      const int pixel = (((line >> bit) & 1) | set) & keep;
      line = static_cast<uint8_t>((line & ~(1 << bit)) | (pixel << bit));
    }
  }
  return g;
}

Glyphs glyphsAt(machine::Machine& m, const Codes& codes, int h) {
  Glyphs g;
  for (int i = 0; i < 6; ++i) g[i].assign(m.plane2() + codes[i] * 32, m.plane2() + codes[i] * 32 + h);
  return g;
}

// A copy, not a view, so later changes to plane 2 don't reach it.
std::vector<uint8_t> font(machine::Machine& m) { return {m.plane2(), m.plane2() + 256 * 32}; }

// Writes the character byte straight into text memory and leaves the attribute alone. Nothing
// tells the pointer about it.
void putCell(machine::Machine& m, int row, int col, uint8_t ch) { m.textMemory()[(row * m.cols() + col) * 2] = ch; }

void putBase(machine::Machine& m, int row, int col) {
  for (int i = 0; i < 6; ++i) putCell(m, row + i / 3, col + i % 3, kBase[i]);
}

// The driver position of a pixel inside a cell.
void pointAt(testing::VirtualUser& user, int row, int col, int pixelRow, int pixelCol) {
  // A pixel is 8 driver units and a cell 9 pixels wide. For pixel (7, 4) of cell (12, 30) with 16
  // lines, x = 2160 + 32 = 2192 and y = (192 + 7) * 8 = 1592.
  const int h = user.machine().charHeight();
  user.report(col * 72 + pixelCol * 8, (row * h + pixelRow) * 8, 0);
}

std::vector<uint8_t> cellsAt(testing::VirtualUser& user, int row, int col) {
  std::vector<uint8_t> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(user.charAt(row + i / 3, col + i % 3));
  return cells;
}

std::vector<uint8_t> asVector(const Codes& c) { return {c.begin(), c.end()}; }

TEST(GlyphPointer, StampsTheShapeAtThePixelOffset) {
  struct Case {
    int rows, shape;
    const Masks& masks;
    int pixelRow, pixelCol;
  };
  // The masks must match the character height: 16 rows at 25 lines, 8 rows at 50. Offset (15, 8)
  // is the extreme case, where the mask fills columns 8 to 23 and leaves the left pair of glyphs
  // as plain copies of the text.
  const Case cases[] = {
      {25, 0, kArrow16, 0, 0}, {25, 0, kArrow16, 7, 4}, {25, 0, kArrow16, 15, 8}, {25, 1, kHand16, 3, 5},
      {50, 0, kArrow8, 0, 0},  {50, 0, kArrow8, 5, 3},  {50, 3, kMove8, 7, 8},    {50, 3, kMove8, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, shape " + std::to_string(c.shape) + ", pixel " +
                 std::to_string(c.pixelRow) + "," + std::to_string(c.pixelCol));
    FreshMouse mouse;
    auto& user = mouse.user;
    // The mode comes first, so that the font copy and the installation both see the final
    // character height.
    ASSERT_TRUE(screen::setMode(c.rows, 80));
    const int h = user.machine().charHeight();
    const auto before = font(user.machine());
    putBase(user.machine(), 12, 30);
    ASSERT_TRUE(MINSTALL(true));
    MCHGCRS(c.shape);
    MCURSOR(true);
    pointAt(user, 12, 30, c.pixelRow, c.pixelCol);

    EXPECT_EQ(cellsAt(user, 12, 30), asVector(kFirstCodes));
    EXPECT_EQ(glyphsAt(user.machine(), kFirstCodes, h),
              expectedGlyphs(before, kBase, c.masks, h, c.pixelRow, c.pixelCol));
  }
}

TEST(GlyphPointer, LeavesTheAdapterInTextMode) {
  for (const uint8_t displayCode : {uint8_t{8}, uint8_t{7}}) {
    FreshMouse mouse{machine::Config{.displayCode = displayCode}};
    ASSERT_TRUE(MINSTALL(true));
    MCURSOR(true);
    mouse.user.moveTo(3, 3);
    const auto& vga = mouse.user.machine().vga();
    // Map mask 0x03 sends writes to planes 0 and 1, which hold characters and attributes. Loading
    // glyphs needs plane 2 instead, so this register has to be put back.
    EXPECT_EQ(vga.seq[2], 0x03);
    // Bit 2 clear means odd/even addressing: even bytes go to plane 0 and odd ones to plane 1.
    EXPECT_EQ(vga.seq[4], 0x03);
    EXPECT_EQ(vga.gc[4], 0x00);
    EXPECT_EQ(vga.gc[5], 0x10);
    // Bits 2 and 3 place the memory window: 0x0A at B0000 for monochrome, 0x0E at B8000 for
    // colour.
    EXPECT_EQ(vga.gc[6], displayCode == 7 ? 0x0A : 0x0E);
    EXPECT_FALSE(vga.mapsA000());
  }
}

// Starts each test with the glyph pointer installed and already shown.
struct GlyphPointerTest : MouseTest {
  void SetUp() override {
    ASSERT_TRUE(MINSTALL(true));
    MCURSOR(true);
  }
};

TEST_F(GlyphPointerTest, TakesOnlyTheCellsOnTheScreen) {
  struct Case {
    int row, col;
    int columns;     // pointer columns written
    bool bottomRow;  // the row below is written
  };
  const Case cases[] = {
      {10, 77, 3, true}, {10, 78, 2, true}, {10, 79, 1, true}, {24, 40, 3, false}, {24, 79, 1, false}};
  uint8_t* video = user.machine().textMemory();
  constexpr int kScreenBytes = 25 * 80 * 2;
  // A pointer on row 24 that ignored the lower edge would write its second row here; cell (25,
  // 40), for one, is offset 4080.
  for (int at = kScreenBytes; at < kScreenBytes + 2 * 160; at += 2) video[at] = 'x';  // just past the screen
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    user.moveTo(c.row, c.col);
    for (int i = 0; i < 6; ++i) {
      const int r = c.row + i / 3, col = c.col + i % 3;
      // Cells past an edge have no place on the screen. The wrap check and the 'x' bytes below
      // stand for them.
      if (r > 24 || col > 79) continue;
      const bool written = i % 3 < c.columns && (i < 3 || c.bottomRow);
      EXPECT_EQ(user.charAt(r, col) == kFirstCodes[i], written) << "cell " << i;
    }
    // Column 80 of a row is column 0 of the next in memory, so the upper cells would spill into
    // row + 1 and the lower ones into row + 2.
    for (const int r : {c.row + 1, c.row + 2}) {
      if (r < 25) {
        EXPECT_EQ(user.charAt(r, 0), ' ') << "nothing wraps into row " << r;
      }
    }
    for (int at = kScreenBytes; at < kScreenBytes + 2 * 160; at += 2) ASSERT_EQ(video[at], 'x') << "offset " << at;
  }
}

TEST_F(GlyphPointerTest, TextWrittenUnderThePointerBecomesItsBaseGlyph) {
  const auto before = font(user.machine());
  pointAt(user, 10, 20, 4, 2);
  // Overwrites the pointer's second code, as a program writing to the screen would. The redraw
  // then has to take 'A' as the text to keep, in place of the blank saved before.
  putCell(user.machine(), 10, 21, 'A');
  input::showPointer();

  Codes base{' ', 'A', ' ', ' ', ' ', ' '};
  EXPECT_EQ(user.charAt(10, 21), kFirstCodes[1]);
  EXPECT_EQ(glyphsAt(user.machine(), kFirstCodes, 16), expectedGlyphs(before, base, kArrow16, 16, 4, 2));

  user.moveTo(15, 40);
  EXPECT_EQ(user.text(10, 20, 3), " A ");
  EXPECT_EQ(user.text(11, 20, 3), "   ");
}

TEST_F(GlyphPointerTest, HidingGivesTheCellsBack) {
  putBase(user.machine(), 5, 5);
  user.moveTo(5, 5);
  MCURSOR(false);
  EXPECT_EQ(cellsAt(user, 5, 5), asVector(kBase));
  user.moveTo(6, 6);
  EXPECT_EQ(cellsAt(user, 5, 5), asVector(kBase)) << "a hidden pointer draws nothing";
}

TEST_F(GlyphPointerTest, UserShapeTakesEffectWithMchgcrs) {
  const auto before = font(user.machine());
  Masks defined{{}, {}, 16};
  std::string bytes;
  // The cast drops bits pushed past bit 15: row 0 is 0x8001, row 1 is 0x0002. Rows differ from
  // their neighbours, so a shifted or swapped row shows.
  for (int r = 0; r < 16; ++r) defined.orMask[r] = static_cast<uint16_t>(0x8001 << (r % 8));
  for (int r = 0; r < 16; ++r) defined.andMask[r] = static_cast<uint16_t>(~(0x0180u << (r % 4)));
  for (const auto* rows : {&defined.orMask, &defined.andMask}) {
    // The string holds the whole OR mask and then the AND mask, high byte first, 64 bytes in all.
    for (const uint16_t row : *rows) bytes += static_cast<char>(row >> 8), bytes += static_cast<char>(row & 0xFF);
  }
  putBase(user.machine(), 8, 8);

  MDEFGCRS(bytes, 25);
  pointAt(user, 8, 8, 3, 6);
  EXPECT_EQ(glyphsAt(user.machine(), kFirstCodes, 16), expectedGlyphs(before, kBase, kArrow16, 16, 3, 6))
      << "defined, not yet chosen";
  // Returns the shape in use until now and redraws at once, without a mouse move.
  EXPECT_EQ(MCHGCRS(5), 0);
  EXPECT_EQ(glyphsAt(user.machine(), kFirstCodes, 16), expectedGlyphs(before, kBase, defined, 16, 3, 6));
  EXPECT_EQ(MCHGCRS(), 5);
}

// The length must suit the screen rows given: 32 bytes are refused for 25 rows and 64 for 50.
// Shape numbers end at 5. A refused choice still returns the current shape and leaves it in place.
TEST_F(GlyphPointerTest, BadShapesAreArgumentErrors) {
  rt::testing::ErrorRecorder errors;
  MDEFGCRS(std::string(32, '\xFF'), 25);
  MDEFGCRS(std::string(64, '\xFF'), 50);
  EXPECT_EQ(MCHGCRS(6), 0);
  EXPECT_EQ(MCHGCRS(-1), 0);
  EXPECT_EQ(errors.errors.size(), 4u);
  EXPECT_EQ(MCHGCRS(), 0);
}

TEST_F(GlyphPointerTest, BlockCodesMoveThePointerGlyphs) {
  // 0xDB is also in kBase, so this test keeps to blanks underneath.
  constexpr Codes kBlockCodes{0xD8, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};
  const auto before = font(user.machine());
  user.moveTo(4, 4);
  MCHGCODES();
  EXPECT_EQ(cellsAt(user, 4, 4), asVector(kBlockCodes));
  EXPECT_EQ(glyphsAt(user.machine(), kBlockCodes, 16),
            expectedGlyphs(before, {' ', ' ', ' ', ' ', ' ', ' '}, kArrow16, 16, 0, 0));
  user.moveTo(9, 9);
  EXPECT_EQ(user.text(4, 4, 3), "   ") << "the old place is given back";
}

TEST_F(GlyphPointerTest, EngineModeChangeSetsThePointerUpForTheNewHeight) {
  // A destructor ends the engine even when an ASSERT leaves the test early.
  struct EngineOn {
    EngineOn() { VWINIT(); }
    ~EngineOn() { VWEND(); }
  } engine;
  // Copied while characters still have 16 lines. That serves for the 8-line comparison because
  // only the blank is read from it.
  const auto before = font(user.machine());
  user.moveTo(3, 3);
  ASSERT_TRUE(screen::setMode(50, 80));

  EXPECT_EQ(user.machine().mouse().maxY(), 49 * 64 + 7 * 8);
  // The pointer goes to the middle of the new screen: 49 / 2 = 24 and 79 / 2 = 39.
  EXPECT_EQ(MROW(), 24);
  EXPECT_EQ(MCOL(), 39);
  EXPECT_TRUE(MCURSOR());
  EXPECT_EQ(cellsAt(user, 24, 39), asVector(kFirstCodes));
  EXPECT_EQ(glyphsAt(user.machine(), kFirstCodes, 8),
            expectedGlyphs(before, {' ', ' ', ' ', ' ', ' ', ' '}, kArrow8, 8, 0, 0));
}

}  // namespace
}  // namespace orb
