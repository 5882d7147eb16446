// Numbers as decimal text, shared by str and the picture formatter
// (implemented in strings.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orb::rt {

// |n| rounded half away from zero to dec decimals, as "123.45".
std::string fixedDecimal(double n, int64_t dec);
// Only zeros and points: a number that rounded to zero.
bool isZeroText(std::string_view text);

}  // namespace orb::rt
