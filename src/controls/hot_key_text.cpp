/*
 * Takes the hot-key marker out of prompt texts, for drawing and for measuring.
 */
#include "controls/hot_key_text.hpp"

namespace orb::controls {

HotKeyText splitHotKey(std::string_view prompt) {
  std::string s(prompt);
  if (const size_t caret = s.find('^'); caret != std::string::npos) s[caret] = '&';
  const size_t amp = s.find('&');
  if (amp == std::string::npos) return {std::move(s), "", -1};
  s.erase(amp, 1);
  if (amp >= s.size()) return {std::move(s), "", -1};
  // Copied, not moved, because substr still reads s afterwards. "E^xit" gives "Exit", "x" and 1.
  return {s, s.substr(amp, 1), static_cast<int>(amp)};
}

std::string withoutMarkers(std::string_view prompt) {
  std::string s(prompt);
  for (const char marker : {'&', '^'})
    if (const size_t at = s.find(marker); at != std::string::npos) s.erase(at, 1);
  return s;
}

}  // namespace orb::controls
