#include "orbel/app/start_settings.hpp"

#include <algorithm>
#include <cctype>

#include "orbel/platform/rt/strings.hpp"

namespace orb {

namespace {

bool isDigitChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "12", "-1": the number; anything else: none.
std::optional<int> wholeNumber(std::string_view s) {
  const std::string_view digits = s.starts_with('-') ? s.substr(1) : s;
  if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), isDigitChar)) return {};
  return static_cast<int>(rt::val(s));
}

// The digit in the token's third character.
std::optional<int> digitValue(std::string_view rest) {
  if (rest.empty() || !isDigitChar(rest.front())) return {};
  return rest.front() - '0';
}

std::optional<std::string> textValue(std::string_view rest) {
  if (rest.empty()) return {};
  return std::string(rest);
}

template <class T>
void takeIfGiven(std::optional<T>& setting, std::optional<T> value) {
  if (value) setting = std::move(value);
}

void applyToken(std::string_view token, StartSettings& s) {
  if (token.size() < 2 || token[1] != ':') return;
  const std::string_view rest = token.substr(2);
  switch (token[0]) {
    case 'A': takeIfGiven(s.nAdapter, wholeNumber(rest)); break;
    case 'B': s.lBlockChar = rest.starts_with('T'); break;
    case 'C': takeIfGiven(s.nColorMode, digitValue(rest)); break;
    case 'F': takeIfGiven(s.cFontFile, textValue(rest)); break;
    case 'P': takeIfGiven(s.cFontPath, textValue(rest)); break;
    case 'M': takeIfGiven(s.nMouseMode, digitValue(rest)); break;
    case 'V': takeIfGiven(s.nCharMode, digitValue(rest)); break;
    default: break;
  }
}

}  // namespace

void applyStartOverrides(std::string_view orbinit, StartSettings& settings) {
  if (orbinit.empty()) return;
  const rt::Array tokens = rt::astr2array(rt::upper(rt::strtran(orbinit, " ")));
  for (const rt::Value& token : *tokens) applyToken(token.asString(), settings);
}

}  // namespace orb
