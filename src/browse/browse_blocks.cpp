#include "browse/browse_blocks.hpp"

namespace orb::browse {

int64_t skipCount(std::span<const rt::Value> args) {
  const rt::Value& n = rt::argAt(args, 0);
  return n.isNumber() ? static_cast<int64_t>(n.asNumber()) : 0;
}

}  // namespace orb::browse
