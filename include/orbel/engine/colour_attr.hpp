// Colour specification strings ("W+/B", "N/W*") and the text-mode attribute
// bytes the output engine takes: bits 0-2 foreground, 3 intensity ("+"),
// 4-6 background, 7 blink or bright background ("*").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orbel/platform/rt/value.hpp"

namespace orb {

// One colour string to its attribute. Letters B 1, G 2, R 4, W 7 are added on
// the side they stand on (foreground, or background after the first "/");
// "+" and "*" count on either side; anything else ("N", digits, blanks) adds
// nothing.
uint8_t clr2attr(std::string_view spec);

// Stores into element i of `out` the attribute of string i of `specs`.
// `out` needs at least as many elements; otherwise, or when an element of
// `specs` is not a string, an argument error is raised and nothing is stored.
void VCLR2ATTR(const rt::Array& specs, const rt::Array& out);

// The colour string of an attribute (0-255), letters in a fixed order
// ("GR+/GR*" for 0EEh). Another number raises an argument error whose
// substitute string is the result.
std::string VATTR2CLR(int attr);

}  // namespace orb
