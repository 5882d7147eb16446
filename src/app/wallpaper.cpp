#include "app/wallpaper.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "app/font_loading.hpp"
#include "app/shape_table.hpp"
#include "engine/registry.hpp"
#include "orbel/app/application.hpp"
#include "orbel/engine/colour_attr.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/platform/screen/screen.hpp"

namespace orb {

namespace {

constexpr int kGlyphLines = 16;
using Glyph = std::array<uint8_t, kGlyphLines>;

struct Pattern {
  Glyph char07, char0F;
};

// Scan lines from the top, bit 7 the leftmost pixel.
constexpr std::array<Pattern, 3> kPatterns = {{
    {{0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},
     {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00}},
    {{0xFF, 0x80, 0xB1, 0xB9, 0x9D, 0x8F, 0x87, 0xBE, 0xBE, 0x87, 0x8F, 0x9D, 0xB9, 0xB1, 0x80, 0xFF},
     {0xFF, 0x01, 0x8D, 0x9D, 0xB9, 0xF1, 0xE1, 0x7D, 0x7D, 0xE1, 0xF1, 0xB9, 0x9D, 0x8D, 0x01, 0xFF}},
    {{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x81, 0x81, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
     {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x81, 0x81, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
}};

constexpr uint8_t kUnitFirst = 0x07, kUnitSecond = 0x0F;

int& attribute() {
  static int attr = 7;
  return attr;
}

std::string glyphString(const Glyph& g) { return std::string(g.begin(), g.end()); }

bool isGlyphPair(const rt::Value& v) {
  if (!v.isArray() || v.asArray()->size() != 2) return false;
  for (const rt::Value& g : *v.asArray())
    if (!g.isString() || g.asString().size() != kGlyphLines) return false;
  return true;
}

}  // namespace

int wallPaperAttribute() { return attribute(); }
void setWallPaperAttribute(int attr) { attribute() = attr; }

void SETWPCHAR(const rt::Value& xPattern, std::optional<std::string_view> cColor) {
  if (cColor) setWallPaperAttribute(clr2attr(*cColor));
  if (!xPattern.isNumber() && !isGlyphPair(xPattern)) {
    rt::argumentError("SETWPCHAR", {xPattern});
    return;
  }
  if (MAXSCRROW() != 24) return;  // taller screens keep the font's own characters
  if (isGlyphPair(xPattern)) {
    app::redefineChar(kUnitFirst, (*xPattern.asArray())[0].asString());
    app::redefineChar(kUnitSecond, (*xPattern.asArray())[1].asString());
    return;
  }
  const int n = static_cast<int>(xPattern.asNumber());
  if (n < 1 || n > static_cast<int>(kPatterns.size())) return;
  app::redefineChar(kUnitFirst, glyphString(kPatterns[static_cast<size_t>(n - 1)].char07));
  app::redefineChar(kUnitSecond, glyphString(kPatterns[static_cast<size_t>(n - 1)].char0F));
}

void DEFAULTWP() {
  const auto app = APP();
  if (!app || app->aShape.size() < static_cast<size_t>(shape::kWallPaper)) return;
  const std::string line = rt::replicate(app->aShape[shape::kWallPaper - 1], (screen::maxCol() + 1) / 2);
  const int lastRow = screen::maxRow();
  for (int row = 0; row <= lastRow; ++row) screen::dispOutAt(row, 0, line, static_cast<uint8_t>(wallPaperAttribute()));
}

}  // namespace orb
