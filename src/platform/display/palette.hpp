// The VGA's sixteen text colours: their exact RGB values (the DAC settings of
// the BIOS text modes) and the ANSI colour a 16-colour terminal shows for each.
#pragma once

#include <cstdint>

namespace orb::display {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// VGA colour 0..15 (attribute nibble) to its RGB value.
Rgb vgaRgb(int vga);

// A DAC register 0..63 as the BIOS sets it for the text modes (the EGA
// colours: bits 0-2 blue, green, red at two thirds, bits 3-5 the same at one
// third). The attribute controller's palette registers pick one for each of
// the sixteen text colours.
Rgb dacRgb(int index);

// VGA colour 0..15 to the ANSI colour number 0..15 (8..15 are the bright ones).
// The VGA numbers blue as bit 0 and red as bit 2; ANSI the other way round.
int ansiColor(int vga);

}  // namespace orb::display
