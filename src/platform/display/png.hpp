// Pictures as PNG files: 8-bit RGB, no interlace, one compressed stream.
#pragma once

#include <cstdint>
#include <string>

namespace orb::display {

// Writes width × height pixels (0x00RRGGBB, row by row) to path; false and
// the reason in error when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const uint32_t* pixels, std::string& error);

}  // namespace orb::display
