// The pointer shapes as pixel masks, 16 bits a row with bit 15 the leftmost
// pixel: the OR mask sets pixels to the foreground, the AND mask keeps pixels
// where it has a 1 and clears them to the background where it has a 0.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orb::input {

constexpr int kShapes = 6;
constexpr int kUserShape = 5;
constexpr int kMaxMaskRows = 16;

struct PointerMasks {
  std::array<uint16_t, kMaxMaskRows> orMask{};
  std::array<uint16_t, kMaxMaskRows> andMask{};
};

// Which table a screen uses: 16-line masks for 25 rows, 8-line masks otherwise.
constexpr int maskRowsFor(int screenRows) { return screenRows == 25 ? 16 : 8; }

// The masks of a shape for a screen height; rows beyond the table's height
// leave the glyph as it is.
PointerMasks shapeMasks(int shape, int screenRows);

// Defines the user shape for one table from its byte layout: the OR mask's
// rows then the AND mask's rows, two bytes a row, left byte first.
// `bytes` must hold 4 × the table's rows.
void defineUserShape(std::string_view bytes, int maskRows);

// Puts the user shape back to its empty start.
void clearUserShape();

}  // namespace orb::input
