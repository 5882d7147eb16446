// The application's default shapes: frame characters, button pictures and
// the glyph pairs of the window and control decorations.
#pragma once

#include <string>
#include <vector>

namespace orb {

// Entries of the shape table (1-based, as the framework indexes it).
namespace shape {
constexpr int kFrame = 1;
constexpr int kIcon = 2;
constexpr int kFile = 3;
constexpr int kDisk = 4;
constexpr int kExit = 5;
constexpr int kPrinter = 6;
constexpr int kMagnifier = 7;
constexpr int kWallPaper = 8;
constexpr int kCloseBox = 9;
constexpr int kMinimize = 10;
constexpr int kMaximize = 11;
constexpr int kRestore = 12;
constexpr int kResizeCorner = 13;
constexpr int kScrollUp = 14;
constexpr int kScrollDown = 15;
constexpr int kScrollLeft = 16;
constexpr int kScrollRight = 17;
constexpr int kHorzTrack = 18;
constexpr int kVertTrack = 19;
constexpr int kVertThumb = 20;
constexpr int kHorzThumb = 21;
constexpr int kCheckMarked = 22;
constexpr int kCheckClear = 23;
constexpr int kRadioClear = 24;
constexpr int kRadioSelected = 25;
constexpr int kLeftPointer = 26;
constexpr int kRightPointer = 27;
constexpr int kArrowUp = 28;
constexpr int kArrowDown = 29;
}  // namespace shape

constexpr int kShapeTableSize = 29;

// Graphic characters draw with the glyphs of a loaded font: the block
// family (fonts STD_) or the 8-pixel family (8PIX_); text characters use
// the adapter's own font.
std::vector<std::string> LOADSHAPES(bool lGraphic, bool lBlock = true);

}  // namespace orb
