// The run time's colour setting: a list of colour pairs ("W/N,N/W,..."),
// the first being the standard colour, the second the enhanced one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orb::screen {

// One colour pair to an attribute byte: foreground letters, "/", background
// letters (B 1, G 2, R 4, W 7, N 0, added up), "+" intensity, "*" blink or
// bright background; "I" inverse, "U" underline, "X" blank. Other characters
// are ignored; a number ("31") is taken as the attribute itself.
uint8_t colourToAttr(std::string_view pair);
// The colour setting: returns the previous one; an empty string restores "W/N,N/W,N/N,N/N,N/W".
std::string setColour(std::string_view spec);
std::string colour();
uint8_t standardAttr();
uint8_t enhancedAttr();
// The pair at index (0 standard, 1 enhanced, ...) of the current setting.
uint8_t colourPairAttr(int index);

}  // namespace orb::screen
