#include "engine/image_memory.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace orb::engine {
namespace {

class ImageMemoryTest : public ::testing::Test {
 protected:
  ImageMemory memory;
};

TEST_F(ImageMemoryTest, BlocksStartZeroedAndKeepTheirBytes) {
  const BlockHandle h = memory.allocate(64);
  ASSERT_NE(h, 0);
  uint8_t* p = memory.pin(h);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(p[i], 0);
  std::memset(p, 0xAB, 64);
  memory.unpin(h);
  memory.setMoveUnpinned(true);
  const uint8_t* again = memory.pin(h);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(again[i], 0xAB);
  EXPECT_EQ(memory.size(h), 64u);
}

TEST_F(ImageMemoryTest, PinsNestAndOnlyAnUnpinnedBlockMoves) {
  memory.setMoveUnpinned(true);
  const BlockHandle h = memory.allocate(16);
  uint8_t* first = memory.pin(h);
  EXPECT_EQ(memory.pin(h), first);  // nested: the address holds
  EXPECT_EQ(memory.pins(h), 2);
  memory.unpin(h);
  EXPECT_EQ(memory.pins(h), 1);
  EXPECT_EQ(memory.pin(h), first);
  memory.unpin(h);
  memory.unpin(h);
  memory.unpin(h);  // one too many changes nothing
  EXPECT_EQ(memory.pins(h), 0);
}

TEST_F(ImageMemoryTest, TheLimitRefusesBlocksAndFreedBytesCountAgain) {
  memory.setLimit(100);
  const BlockHandle a = memory.allocate(60);
  ASSERT_NE(a, 0);
  EXPECT_EQ(memory.allocate(41), 0);
  const BlockHandle b = memory.allocate(40);
  ASSERT_NE(b, 0);
  EXPECT_EQ(memory.bytesInUse(), 100u);
  memory.release(a);
  EXPECT_EQ(memory.liveBlocks(), 1u);
  EXPECT_NE(memory.allocate(60), 0);
}

TEST_F(ImageMemoryTest, AReleasedOrUnknownHandleHasNoBlock) {
  const BlockHandle h = memory.allocate(8);
  memory.release(h);
  EXPECT_EQ(memory.pin(h), nullptr);
  EXPECT_EQ(memory.pin(0), nullptr);
  EXPECT_EQ(memory.pin(999), nullptr);
  memory.release(h);  // twice: nothing happens
  EXPECT_EQ(memory.liveBlocks(), 0u);
  EXPECT_EQ(memory.bytesInUse(), 0u);
}

}  // namespace
}  // namespace orb::engine
