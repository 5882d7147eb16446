// Swappable memory for window images: blocks named by a small handle that
// must be pinned to get an address. Pins nest; a block whose pins have all
// been released may move before it is pinned again, so an address is only
// good while its pin lasts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace orb::engine {

using BlockHandle = uint16_t;  // 0: no block

class ImageMemory {
 public:
  static constexpr size_t kDefaultLimit = size_t{64} << 20;
  // Every block may be read this many bytes past its end (zeros), so that
  // composition can copy in whole pieces.
  static constexpr size_t kSlack = 64;

  // A zero-filled block, or 0 when the limit or the handles run out.
  BlockHandle allocate(size_t bytes);
  // The block's address, pinned until the matching unpin; nullptr for no block.
  // Inline: a composition pins every window it paints from.
  uint8_t* pin(BlockHandle h) {
    Block* b = find(h);
    if (!b) return nullptr;
    if (b->pins++ == 0 && moveUnpinned_) [[unlikely]]
      move(*b);
    return b->data.get();
  }
  void unpin(BlockHandle h) {
    if (Block* b = find(h); b && b->pins > 0) --b->pins;
  }
  // Frees the block whatever its pins.
  void release(BlockHandle h);

  int pins(BlockHandle h) const;
  size_t size(BlockHandle h) const;
  size_t liveBlocks() const { return live_; }
  size_t bytesInUse() const { return used_; }

  // Total bytes that may be live at once.
  void setLimit(size_t bytes) { limit_ = bytes; }
  size_t limit() const { return limit_; }
  // Moves every block on its first pin after being unpinned (tests use it
  // to catch addresses kept beyond their pin).
  void setMoveUnpinned(bool on) { moveUnpinned_ = on; }

 private:
  struct Block {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
    int pins = 0;
    bool live = false;
  };
  template <class Blocks>
  static auto* findIn(Blocks& blocks, BlockHandle h) {
    return h == 0 || h > blocks.size() || !blocks[h - 1].live ? nullptr : &blocks[h - 1];
  }
  Block* find(BlockHandle h) { return findIn(blocks_, h); }
  const Block* find(BlockHandle h) const { return findIn(blocks_, h); }
  static void move(Block& b);

  std::vector<Block> blocks_;  // handle h is blocks_[h - 1]
  std::vector<BlockHandle> free_;
  size_t used_ = 0;
  size_t live_ = 0;
  size_t limit_ = kDefaultLimit;
  bool moveUnpinned_ = false;
};

inline ImageMemory& imageMemory() {
  static ImageMemory memory;
  return memory;
}

// A pin for the length of a scope.
class BlockPin {
 public:
  explicit BlockPin(BlockHandle h) : h_(h), data_(imageMemory().pin(h)) {}
  ~BlockPin() { imageMemory().unpin(h_); }
  BlockPin(const BlockPin&) = delete;
  BlockPin& operator=(const BlockPin&) = delete;
  uint8_t* data() const { return data_; }

 private:
  BlockHandle h_;
  uint8_t* data_;
};

}  // namespace orb::engine
