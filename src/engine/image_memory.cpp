#include "engine/image_memory.hpp"

#include <cstring>
#include <limits>

namespace orb::engine {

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
  b.data = std::make_unique<uint8_t[]>(bytes + kSlack);
  b.size = bytes;
  b.pins = 0;
  b.live = true;
  used_ += bytes;
  ++live_;
  return h;
}

void ImageMemory::move(Block& b) {
  auto moved = std::make_unique<uint8_t[]>(b.size + kSlack);
  std::memcpy(moved.get(), b.data.get(), b.size + kSlack);
  b.data = std::move(moved);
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

}  // namespace orb::engine
