/*
 * Makes lookup keys by cutting a name to its significant characters and upper-casing it; the
 * leading underscore of an assignment is set aside first and does not use up one of them.
 */
#include "orbel/objects/names.hpp"

#include "orbel/platform/rt/strings.hpp"

namespace orb::objects {

std::string storedName(std::string_view name) { return rt::upper(name.substr(0, kSignificantChars)); }

std::string messageKey(std::string_view message) {
  if (message.starts_with('_')) return "_" + storedName(message.substr(1));
  return storedName(message);
}

}  // namespace orb::objects
