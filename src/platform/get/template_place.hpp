// What a template place of an edit buffer takes.
#pragma once

#include <optional>

#include "orbel/platform/rt/picture.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb::get {

// Whether the place takes a character of the data: for numbers only the
// digit places, for the rest the template letters; beyond the template
// (a buffer set longer than it) only a string's places.
bool isEditPlace(rt::Kind kind, char place);
// The character as the place stores it (upper case where the place or the
// picture asks), or nothing when the place refuses it.
std::optional<char> acceptAt(rt::Kind kind, char place, char c, const rt::Picture& p);

}  // namespace orb::get
