#include "orbel/engine/colour_attr.hpp"

#include <array>

#include "orbel/platform/rt/error.hpp"

namespace orb {

namespace {

constexpr uint8_t kIntensity = 0x08;
constexpr uint8_t kBlink = 0x80;
constexpr int kBackgroundShift = 4;

// The name of each 3-bit colour, in the order VATTR2CLR writes the letters.
constexpr std::array<std::string_view, 8> kColourNames{"N", "B", "G", "BG", "R", "RB", "GR", "W"};

unsigned letterBits(unsigned lower) {
  switch (lower) {
    case 'b': return 1;
    case 'g': return 2;
    case 'r': return 4;
    case 'w': return 7;
    default: return 0;
  }
}

bool convertible(const rt::Array& specs, const rt::Array& out) {
  if (!specs || !out || out->size() < specs->size()) return false;
  for (const rt::Value& spec : *specs)
    if (!spec.isString()) return false;
  return true;
}

}  // namespace

uint8_t clr2attr(std::string_view spec) {
  unsigned attr = 0;
  int shift = 0;
  for (const char raw : spec) {
    // Setting bit 5 folds upper case onto lower case. It also folds the
    // control bytes 0Ah, 0Bh and 0Fh onto "*", "+" and "/".
    const unsigned c = static_cast<unsigned char>(raw) | 0x20u;
    switch (c) {
      case '*': attr |= kBlink; break;
      case '+': attr |= kIntensity; break;
      case '/': shift = kBackgroundShift; break;
      default: attr += letterBits(c) << shift; break;
    }
  }
  return static_cast<uint8_t>(attr);
}

void VCLR2ATTR(const rt::Array& specs, const rt::Array& out) {
  if (!convertible(specs, out)) {
    rt::raise(rt::baseError(rt::gen::kArg, rt::base::kArgument, "VCLR2ATTR", {rt::Value(specs), rt::Value(out)}));
    return;
  }
  for (size_t i = 0; i < specs->size(); ++i) (*out)[i] = rt::Value(clr2attr((*specs)[i].asString()));
}

std::string VATTR2CLR(int attr) {
  if (attr < 0 || attr > 0xFF) {
    auto e = rt::baseError(rt::gen::kArg, rt::base::kArgument, "VATTR2CLR", {rt::Value(attr)});
    return rt::raiseForSubstitute(e, rt::Kind::kString).asString();
  }
  std::string spec(kColourNames[attr & 7]);
  if (attr & kIntensity) spec += '+';
  spec += '/';
  spec += kColourNames[(attr >> kBackgroundShift) & 7];
  if (attr & kBlink) spec += '*';
  return spec;
}

}  // namespace orb
