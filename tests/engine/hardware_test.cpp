#include "engine/hardware.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/machine/machine.hpp"
#include "support/temp_root.hpp"

namespace orb {
namespace {

using machine::Config;
using machine::pc;

// Puts in a fresh machine answering from `config`, and takes it out again.
class MachineScope {
 public:
  explicit MachineScope(Config config = {}) {
    machine::setPc(std::make_unique<machine::Machine>(std::make_shared<machine::VirtualClock>(), config));
  }
  ~MachineScope() { machine::setPc(nullptr); }
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;
};

TEST(Adapter, MapsEachDisplayCombinationCode) {
  struct Case {
    uint8_t displayCode;
    int adapter;
  };
  const Case cases[] = {
      {0x01, 0}, {0x02, 1}, {0x04, 4}, {0x05, 4}, {0x06, 2}, {0x07, 5}, {0x08, 5},
      {0x0A, 3}, {0x0B, 3}, {0x0C, 3}, {0x00, 9}, {0x03, 9}, {0x09, 9}, {0xFF, 9},
  };
  for (const auto& c : cases) {
    MachineScope scope{Config{.displayCode = c.displayCode}};
    EXPECT_EQ(ADAPTER(), c.adapter) << "display code " << int{c.displayCode};
  }
}

TEST(Adapter, IsUnknownWithoutDisplayCombinationFunction) {
  MachineScope scope{Config{.displayCode = 8, .displayCombination = false}};
  EXPECT_EQ(ADAPTER(), -1);
}

TEST(IsWindows, TrueForAnyAnswerButNoneAndTheOldDriver) {
  struct Case {
    uint8_t al;
    bool windows;
  };
  for (const auto& c : {Case{0x00, false}, Case{0x80, false}, Case{0x03, true}, Case{0xFF, true}}) {
    MachineScope scope{Config{.windowsAl = c.al}};
    EXPECT_EQ(ISWINDOWS(), c.windows) << "AL " << int{c.al};
  }
}

TEST(DefDisk, ReportsTheMachinesCurrentDrive) {
  for (const uint8_t drive : {0, 2, 3}) {
    MachineScope scope{Config{.currentDrive = drive}};
    EXPECT_EQ(DEFDISK(), drive);
  }
}

// ---- character cell width ------------------------------------------------------

struct Vga2EgaTest : ::testing::TestWithParam<uint8_t> {
  MachineScope scope{Config{.displayCode = GetParam()}};

  static void expectCells(bool eightDot) {
    const auto& vga = pc().vga();
    EXPECT_EQ(vga.eightDotCells(), eightDot);
    EXPECT_EQ(vga.horizontalPanning(), eightDot ? 0 : 8);
    EXPECT_EQ((vga.misc & 0x04) != 0, !eightDot) << "28 MHz dot clock only for 9-dot cells";
    EXPECT_FALSE(vga.inSynchronousReset());
  }
};

TEST_P(Vga2EgaTest, SwitchesToEightDotCellsAndBack) {
  const uint8_t misc = pc().vga().misc;
  VGA2EGA();
  expectCells(true);
  EXPECT_EQ(pc().vga().misc, misc & ~0x04);
  VGA2EGA(false);
  expectCells(false);
  EXPECT_EQ(pc().vga().misc, misc);
}

TEST_P(Vga2EgaTest, ResetsTheAttributeFlipFlopFirst) {
  pc().out8(0x3C0, 0x10);  // an index written, its data still due
  const uint8_t modeControl = pc().vga().attr[0x10];
  VGA2EGA();
  expectCells(true);
  EXPECT_EQ(pc().vga().attr[0x10], modeControl);
  EXPECT_EQ(pc().vga().attr[0x13] & 0x20, 0) << "the palette source bit belongs to the index";
}

TEST_P(Vga2EgaTest, KeepsTheOtherClockingModeBits) {
  pc().out16(0x3C4, 0x2001);  // screen off
  VGA2EGA();
  EXPECT_EQ(pc().vga().seq[1], 0x21);
  VGA2EGA(false);
  EXPECT_EQ(pc().vga().seq[1], 0x20);
}

INSTANTIATE_TEST_SUITE_P(ColourAndMonochrome, Vga2EgaTest, ::testing::Values(uint8_t{8}, uint8_t{7}),
                         [](const auto& param) { return param.param == 7 ? "Monochrome" : "Colour"; });

// ---- bit operations -----------------------------------------------------------

TEST(BitOp, OperatesOnSixteenBitWords) {
  struct Case {
    int op, a, b;
    std::optional<int> result;
  };
  const Case cases[] = {
      {1, 12, 10, 8},
      {2, 12, 10, 14},
      {3, 12, 10, 6},
      {4, 0, 0, -1},
      {4, 12, 99, -13},  // the second operand is not read
      {4, 0x7FFF, 0, -32768},
      {2, 0x4000, 0x4000, 0x4000},
      {2, 0x8000, 0, -32768},     // results are signed
      {1, 0xFFFF, -1, -1},        // 0FFFFh and -1 are the same word
      {3, 0x1FFFF, 0x10000, -1},  // only the low 16 bits count
      {5, 1, 1, std::nullopt},
      {0, 1, 1, std::nullopt},
      {-1, 1, 1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BITOP(c.op, c.a, c.b), c.result) << c.op << ' ' << c.a << ' ' << c.b;
}

TEST(BitGetSet, TestAndChangeMaskedBits) {
  struct Case {
    int value, mask;
    bool get;
    int set, clear;
  };
  const Case cases[] = {
      {6, 4, true, 6, 2},
      {6, 1, false, 7, 6},
      {0, 0, false, 0, 0},
      {-32768, 0x8000, true, -32768, 0},
      {0x10000, 0x10000, false, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BITGET(c.value, c.mask), c.get) << c.value << ' ' << c.mask;
    EXPECT_EQ(BITSET(c.value, c.mask, true), c.set) << c.value << ' ' << c.mask;
    EXPECT_EQ(BITSET(c.value, c.mask, false), c.clear) << c.value << ' ' << c.mask;
  }
}

// ---- current directory and line counting ------------------------------------------

class FilesTest : public files::fixtures::TempRoot {
 protected:
  MachineScope scope;
};

TEST_F(FilesTest, FullCurDirAtTheRootAndBelowIt) {
  std::filesystem::create_directories(host("DATA/SUB"));
  EXPECT_EQ(FULLCURDIR(), "C:\\");
  ASSERT_EQ(files::setCurDir("data"), files::kOk);
  EXPECT_EQ(FULLCURDIR(), "C:\\DATA\\");
  ASSERT_EQ(files::setCurDir("SUB"), files::kOk);
  EXPECT_EQ(FULLCURDIR(), "C:\\DATA\\SUB\\");
}

TEST_F(FilesTest, FullCurDirTakesTheDriveFromTheMachine) {
  pc().config().currentDrive = 0;
  EXPECT_EQ(FULLCURDIR(), "A:\\");
}

TEST_F(FilesTest, CountLinesCountsCrLfPairs) {
  const std::string x249(249, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    int bufferSize;
    int lines;
  };
  const Case cases[] = {
      {"three lines", "one\r\ntwo\r\nthree\r\n", kCountLinesBuffer, 3},
      {"no final line end", "one\r\ntwo\r\nthree", kCountLinesBuffer, 2},
      {"empty file", "", kCountLinesBuffer, 0},
      {"lone line feeds", "one\ntwo\n", kCountLinesBuffer, 0},
      {"lone carriage returns", "one\rtwo\r", kCountLinesBuffer, 0},
      {"LF CR", "one\n\rtwo", kCountLinesBuffer, 0},
      {"CR CR LF", "one\r\r\ntwo\r\r\n", kCountLinesBuffer, 2},
      {"CR LF split across buffers", x249 + "\r\nnext\r\n", 250, 2},
      {"CR ending a buffer, no LF after it", x249 + "\rx\n", 250, 0},
      {"file of exactly one buffer", std::string(248, 'x') + "\r\n", 250, 1},
      {"split across larger buffers", std::string(499, 'x') + "\r\n" + x249 + "\r\n", 500, 2},
      {"split at the default buffer's end", std::string(63999, 'x') + "\r\nend\r\n", kCountLinesBuffer, 2},
  };
  for (const auto& c : cases) {
    put("LINES.TXT", c.bytes);
    EXPECT_EQ(COUNTLINES("lines.txt", c.bufferSize), c.lines) << c.what;
  }
}

TEST_F(FilesTest, CountLinesOpensDosPathsAndClosesTheFile) {
  put("DATA/TEXT.DOC", "a\r\nb\r\n");
  EXPECT_EQ(COUNTLINES("C:\\DATA\\text.doc"), 2);
  EXPECT_EQ(files::ferase("DATA\\TEXT.DOC"), 0) << "a handle still holds the file";
}

TEST_F(FilesTest, CountLinesFailsWithoutFileOrBuffer) {
  put("LINES.TXT", "a\r\n");
  EXPECT_EQ(COUNTLINES("MISSING.TXT"), -1);
  EXPECT_EQ(COUNTLINES("NODIR\\LINES.TXT"), -1);
  EXPECT_EQ(COUNTLINES("LINES.TXT", kCountLinesSmallestBuffer - 1), -1);
  EXPECT_EQ(COUNTLINES("LINES.TXT", kCountLinesSmallestBuffer), 1);
}

}  // namespace
}  // namespace orb
