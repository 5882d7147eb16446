// Font file names: the default font family for a screen height, and the
// extension a name without one gets.
#pragma once

#include <string>
#include <string_view>

namespace orb {

inline constexpr std::string_view kStandardFont = "STANDARD.ROM";

// "STD_16" or "8PIX_16" up to 25 rows (last row 24), "STD_8" or "8PIX_8"
// beyond; the STD_ family draws frames and pointer with solid blocks.
std::string defaultFontName(bool lBlockChar, int lastRow);

// The name with ".FNT" appended when it has no period.
std::string withFontExtension(std::string_view name);

}  // namespace orb
