/*
 * Looks up the defaults in the running application at each call and leaves the merging to
 * ASTRCOLOR.
 */
#include "controls/kind_colours.hpp"

#include <string>

#include "app/colour_table.hpp"
#include "orbel/app/application.hpp"
#include "orbel/platform/rt/error.hpp"

namespace orb::controls {

rt::Array kindColours(int kind, const rt::Value& cColor) {
  if (cColor.isArray()) return cColor.asArray();
  if (!cColor.isNil() && !cColor.isString()) rt::argumentError("COLOURS", {cColor});
  const auto app = APP();
  // Kinds count from 1. Kind 0 becomes a huge slot that fails the size test, leaving the defaults
  // empty.
  const size_t slot = static_cast<size_t>(kind - 1);
  const std::string defaults = app && slot < app->aColor.size() ? app->aColor[slot] : std::string();
  return ASTRCOLOR(defaults, cColor.isString() ? cColor.asString() : std::string());
}

}  // namespace orb::controls
