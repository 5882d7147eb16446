// The display adapter, as the video BIOS's display combination query tells
// it: what the window engine reports and what decides whether the mouse
// pointer may be drawn with redefined glyphs.
#pragma once

namespace orb::machine {

// 0 MDA, 1 CGA, 2 professional graphics, 3 MCGA, 4 EGA, 5 VGA, 9 unknown;
// -1 when the BIOS cannot tell.
int adapterCode();

// MCGA and better can redefine glyphs.
constexpr int kFirstGlyphAdapter = 3;

}  // namespace orb::machine
