// Blocks that a browse hands to its engine and scroll bars. They hold the
// browse weakly: the browse owns its engine, and a block that owned the
// browse would keep both alive for ever.
#pragma once

#include <memory>
#include <span>
#include <utility>

#include "orbel/platform/rt/value.hpp"

namespace orb::browse {

// A block calling f(browse, args); NIL once the browse is gone.
template <class T, class F>
rt::Value weakBlock(const std::shared_ptr<T>& owner, F f) {
  return rt::Value(rt::makeBlock([weak = std::weak_ptr<T>(owner), f = std::move(f)](std::span<const rt::Value> args) {
    const std::shared_ptr<T> o = weak.lock();
    return o ? rt::Value(f(*o, args)) : rt::Value();
  }));
}

// The signed count a skip block was given; 0 for anything but a number.
int64_t skipCount(std::span<const rt::Value> args);

}  // namespace orb::browse
