// The settings an application starts with: what the program passes to the
// application object, overridden by the environment variable ORBINIT, then
// completed from the hardware.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orbel/platform/rt/value.hpp"

namespace orb {

struct StartSettings {
  std::optional<int> nColorMode = {};  // 1 monochrome, 2 colour, 3 monochrome table
  std::optional<int> nCharMode = {};   // 1 text characters, 2 graphic characters
  std::optional<int> nMouseMode = {};  // 0 none, 1 glyph pointer, 2 text pointer
  std::optional<std::string> cFontFile = {};
  rt::Value xWallPaper = {};  // a block, a pattern number or a pair of glyphs
  std::optional<int> nAdapter = {};
  std::optional<bool> lBlockChar = {};
  std::optional<std::string> cFontPath = {};
};

// ORBINIT's value, blanks removed and upper-cased, is a comma-separated
// list of tokens; each overrides one setting whatever the program passed:
// A:n adapter, B:T or B:F block characters, C:d colour mode, F:name font
// file, P:path font directory, M:d mouse mode, V:d character mode. Tokens
// with another prefix, or without a value of the kind the prefix needs,
// are ignored.
void applyStartOverrides(std::string_view orbinit, StartSettings& settings);

}  // namespace orb
