#include "orbel/platform/screen/colour.hpp"

#include <cctype>
#include <vector>

namespace orb::screen {

namespace {

constexpr std::string_view kDefaultColour = "W/N,N/W,N/N,N/N,N/W";

struct Setting {
  std::string spec{kDefaultColour};
  std::vector<uint8_t> attrs{0x07, 0x70, 0x00, 0x00, 0x70};
};

Setting& setting() {
  static Setting s;
  return s;
}

bool isNumber(std::string_view s) {
  bool digit = false;
  for (char c : s) {
    if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
    else if (c != ' ') return false;
  }
  return digit;
}

}  // namespace

uint8_t colourToAttr(std::string_view pair) {
  if (isNumber(pair)) {
    int v = 0;
    for (char c : pair)
      if (c != ' ') v = v * 10 + (c - '0');
    return static_cast<uint8_t>(v & 0xFF);
  }
  int fg = 0, bg = 0, extra = 0;
  bool background = false;
  for (char raw : pair) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    int& side = background ? bg : fg;
    switch (c) {
      case '/': background = true; break;
      case '+': extra |= 0x08; break;
      case '*': extra |= 0x80; break;
      case 'B': side |= 1; break;
      case 'G': side |= 2; break;
      case 'R': side |= 4; break;
      case 'W': side |= 7; break;
      case 'U': side = 1; break;  // underline on a monochrome screen
      case 'I': fg = 0, bg = 7; break;
      case 'X': fg = 0, bg = 0; break;
      default: break;  // N and anything else add nothing
    }
  }
  return static_cast<uint8_t>(extra | fg | (bg << 4));
}

std::string setColour(std::string_view spec) {
  auto& s = setting();
  std::string previous = s.spec;
  s.spec = spec.empty() ? std::string(kDefaultColour) : std::string(spec);
  s.attrs.clear();
  size_t start = 0;
  while (true) {
    const size_t comma = s.spec.find(',', start);
    s.attrs.push_back(colourToAttr(std::string_view(s.spec).substr(start, comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Pairs left out keep their defaults' roles.
  static constexpr uint8_t kDefaults[5] = {0x07, 0x70, 0x00, 0x00, 0x70};
  for (size_t i = s.attrs.size(); i < 5; ++i) s.attrs.push_back(kDefaults[i]);
  return previous;
}

std::string colour() { return setting().spec; }
uint8_t colourPairAttr(int index) {
  const auto& a = setting().attrs;
  return index >= 0 && static_cast<size_t>(index) < a.size() ? a[static_cast<size_t>(index)] : 0x07;
}
uint8_t standardAttr() { return colourPairAttr(0); }
uint8_t enhancedAttr() { return colourPairAttr(1); }

}  // namespace orb::screen
