// Blocks that a browse hands to its engine and scroll bars. They hold the
// browse weakly: the browse owns its engine, and a block that owned the
// browse would keep both alive for ever.
#pragma once

#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "orbel/platform/rt/value.hpp"

namespace orb::browse {

// A block calling f(browse, args); NIL once the browse is gone, and for
// an f that answers nothing.
template <class T, class F>
rt::Value weakBlock(const std::shared_ptr<T>& owner, F f) {
  return rt::Value(rt::makeBlock([weak = std::weak_ptr<T>(owner), f = std::move(f)](std::span<const rt::Value> args) {
    const std::shared_ptr<T> o = weak.lock();
    if (!o) return rt::Value();
    if constexpr (std::is_void_v<decltype(f(*o, args))>) {
      f(*o, args);
      return rt::Value();
    } else {
      return rt::Value(f(*o, args));
    }
  }));
}

// The signed count a skip block was given; 0 for anything but a number.
int64_t skipCount(std::span<const rt::Value> args);

}  // namespace orb::browse
