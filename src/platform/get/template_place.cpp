/*
 * Decides which characters an edit buffer's places take and how they are stored. isEditPlace tells
 * data places from literals; acceptAt judges one character by the value's kind, then by the
 * template letter.
 */
#include "platform/get/template_place.hpp"

#include <string>
#include <string_view>

#include "orbel/platform/rt/strings.hpp"

namespace orb::get {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return rt::isAlpha(std::string_view(&c, 1)); }
char upperOf(char c) { return rt::upper(std::string_view(&c, 1))[0]; }
bool oneOf(char c, std::string_view set) { return set.find(upperOf(c)) != std::string_view::npos; }

// Digits and minus pass whatever the place; a blank needs '#'.
bool takesNumber(char place, char c) {
  if (digit(c) || c == '-') return true;
  return place == '#' && c == ' ';
}

bool takesCharacter(char place, char c) {
  switch (place) {
    case 'A': return letter(c);
    case 'N': return letter(c) || digit(c);
    case '9': return digit(c);
    case '#': return digit(c) || c == '-' || c == '+' || c == ' ';
    case 'L': return oneOf(c, "TFYN");
    case 'Y': return oneOf(c, "YN");
    default: return true;  // X, !
  }
}

}  // namespace

bool isEditPlace(rt::Kind kind, char place) {
  if (kind == rt::Kind::kNumber) return rt::isDigitPlace(place);
  return rt::isTemplatePlace(place);
}

std::optional<char> acceptAt(rt::Kind kind, char place, char c, const rt::Picture& p) {
  // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
  // where char is signed.
  if (static_cast<unsigned char>(c) < ' ') return std::nullopt;
  switch (kind) {
    case rt::Kind::kNumber:
      if (!takesNumber(place, c)) return std::nullopt;
      return c;
    case rt::Kind::kDate:
      if (!(digit(c) || (place == '#' && c == ' '))) return std::nullopt;
      return c;
    case rt::Kind::kLogical:
      if (!oneOf(c, place == 'Y' ? "YN" : "TFYN")) return std::nullopt;
      return upperOf(c);
    default:
      if (!takesCharacter(place, c)) return std::nullopt;
      // The whole || chain is the condition: 'b' is stored as 'B' at '!', but stays 'b' at 'A'
      // unless p.upper is set.
      return place == '!' || place == 'L' || place == 'Y' || p.upper ? upperOf(c) : c;
  }
}

}  // namespace orb::get
