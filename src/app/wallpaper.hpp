// The desktop's wallpaper: two cells of the shape table's wallpaper unit
// repeated over the desktop, in the wallpaper attribute; on 25-row screens
// a pattern redefines the unit's characters 07h and 0Fh.
#pragma once

#include <optional>
#include <string_view>

#include "orbel/platform/rt/value.hpp"

namespace orb {

// The attribute the default wallpaper is written in (7 after Init).
int wallPaperAttribute();
void setWallPaperAttribute(int attr);

// cColor, when given, becomes the wallpaper attribute. xPattern 1-3 or a
// pair of 16-byte glyph strings {glyph 07h, glyph 0Fh} redefine the
// characters, only on a 25-row screen.
void SETWPCHAR(const rt::Value& xPattern, std::optional<std::string_view> cColor = {});

// Paints every desktop row from column 0 with the wallpaper unit.
void DEFAULTWP();

}  // namespace orb
