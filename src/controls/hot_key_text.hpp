// The hot-key convention of prompt texts: "&" (or "^") before a character
// marks it as the hot key, drawn highlighted and pressed with Alt.
#pragma once

#include <string>
#include <string_view>

namespace orb::controls {

struct HotKeyText {
  std::string text;    // as shown: the marker removed
  std::string hotChr;  // the marked character, "" without a marker
  int hotOffset = -1;  // its offset in `text`, -1 without a marker
};

// Only the first marker counts: the first "^" becomes "&", then the first
// "&" is the marker; later marker characters are shown as they are. A marker
// at the very end marks nothing and is dropped.
HotKeyText splitHotKey(std::string_view prompt);

// The prompt without its first "&" and its first "^": the width a push
// button makes room for.
std::string withoutMarkers(std::string_view prompt);

}  // namespace orb::controls
