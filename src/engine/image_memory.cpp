#include "engine/image_memory.hpp"

#include <cstring>
#include <limits>

namespace orb::engine {

template <class Blocks>
auto* ImageMemory::findIn(Blocks& blocks, BlockHandle h) {
  return h == 0 || h > blocks.size() || !blocks[h - 1].live ? nullptr : &blocks[h - 1];
}

ImageMemory::Block* ImageMemory::find(BlockHandle h) { return findIn(blocks_, h); }
const ImageMemory::Block* ImageMemory::find(BlockHandle h) const { return findIn(blocks_, h); }

BlockHandle ImageMemory::allocate(size_t bytes) {
  if (bytes > limit_ || used_ > limit_ - bytes) return 0;
  BlockHandle h;
  if (!free_.empty()) {
    h = free_.back();
    free_.pop_back();
  } else {
    if (blocks_.size() >= std::numeric_limits<BlockHandle>::max()) return 0;
    blocks_.emplace_back();
    h = static_cast<BlockHandle>(blocks_.size());
  }
  Block& b = blocks_[h - 1];
  b.data = std::make_unique<uint8_t[]>(bytes == 0 ? 1 : bytes);
  b.size = bytes;
  b.pins = 0;
  b.live = true;
  used_ += bytes;
  ++live_;
  return h;
}

uint8_t* ImageMemory::pin(BlockHandle h) {
  Block* b = find(h);
  if (!b) return nullptr;
  if (b->pins++ == 0 && moveUnpinned_) {
    auto moved = std::make_unique<uint8_t[]>(b->size == 0 ? 1 : b->size);
    std::memcpy(moved.get(), b->data.get(), b->size);
    b->data = std::move(moved);
  }
  return b->data.get();
}

void ImageMemory::unpin(BlockHandle h) {
  if (Block* b = find(h); b && b->pins > 0) --b->pins;
}

void ImageMemory::release(BlockHandle h) {
  Block* b = find(h);
  if (!b) return;
  used_ -= b->size;
  --live_;
  *b = Block{};
  free_.push_back(h);
}

int ImageMemory::pins(BlockHandle h) const {
  const Block* b = find(h);
  return b ? b->pins : 0;
}

size_t ImageMemory::size(BlockHandle h) const {
  const Block* b = find(h);
  return b ? b->size : 0;
}

ImageMemory& imageMemory() {
  static ImageMemory memory;
  return memory;
}

}  // namespace orb::engine
