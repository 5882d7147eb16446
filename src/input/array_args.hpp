// Reading and checking the arrays the mouse functions take (event arrays,
// rectangles); a wrong array raises an argument error naming the function.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "orbel/platform/rt/value.hpp"

namespace orb::input {

void raiseArgumentError(const char* operation, std::vector<rt::Value> args);

// Elements first .. first + N - 1 (0-based) as integers, or an argument
// error (and nothing) when the array is shorter or one of them is no number.
template <size_t N>
std::optional<std::array<int, N>> numbersAt(const char* operation, const rt::Array& a, size_t first = 0) {
  std::array<int, N> out{};
  bool ok = a && a->size() >= first + N;
  for (size_t i = 0; ok && i < N; ++i) {
    const rt::Value& v = (*a)[first + i];
    ok = v.isNumber();
    if (ok) out[i] = static_cast<int>(v.asNumber());
  }
  if (ok) return out;
  raiseArgumentError(operation, {rt::Value(a)});
  return std::nullopt;
}

}  // namespace orb::input
