/*
 * Keeps two constant tables of comma-separated colour lists and copies one of them out by mode; a
 * second function splits two such lists and lays one over the other, item by item. Position is the
 * only key, both for a string in its table and for an item in its string, so neither may be
 * reordered alone.
 */
#include "app/colour_table.hpp"

#include <array>

#include "orbel/platform/rt/strings.hpp"

namespace orb {

namespace {

// "*" gives a bright background: the application switches blinking off.
constexpr std::array<const char*, kColourTableSize> kMonochrome = {
    "W+/N,W+/N",
    "W/N,N/W,N/W,N/W,W+/W,W+/N,W+/W,N/W,N/W",
    "N/W,W+/W,W/N,W+/W,N/W,W/N,N/W*,W+/W,N/W",
    "N/W,W+/W,W/N,W+/W,N/W",
    "N/W,W+/W,W/N,N/W,W+/W,W+/W,N/W",
    "N/W,N/W*,W/N,W+/W,W/W*",
    "W*/N,W/N,N/W*,N/W,N/W,W/N,W+/N,N/W*,N/W",
    "N/W,W+/W,W/N,W+/W,N/W,W/N,N/W*,N/W,N/W",
    "W+/N,N/W,N,N,N/W",
    "N/W,W+/N,W+/W,W/N,N/W,W/N,W+/W",
    "N/W,W/N,N/W*,W+/N",
    "W+/W,W+/N*,N+/W,N/N*,W+/W,N+/W",
};

// Must follow the order of kMonochrome. A string too few would still compile and leave a null
// pointer at the end, from which LOADCOLORS cannot build a std::string.
constexpr std::array<const char*, kColourTableSize> kColour = {
    "W+/B,W+/B",
    "BG+/B,W+/B,W/B,N/BG,W+/BG,W+/B,GR+/B,N/W,N/W*",
    "N/W,W+/W,W/N*,W+/BG,N/BG,N/W,N/W*,R/W,GR+/W",
    "N/BG,W+/BG,W/N*,GR+/BG,GR+/BG",
    "N/W,W+/W,W/N*,N/BG,W+/BG,GR+/BG,GR+/BG",
    "N/W,N/BG,N+/W,BG+/W,W+/BG",
    "W+/B,W/B,N/W*,N/W,W+/B*,BG+/B,W+/B,N/W*,N/W",
    "BG+/B*,N/BG*,W/N*,W+/BG,N/BG,N/W,N/W*,GR+/B*,B/BG*",
    "BG+/B,N/BG,B,N,N+/BG",
    "N/BG,W+/N,GR+/BG,GR+/N,N+/BG,N+/N,BG+/BG",
    "N+/W,W/N*,N/W*,W+/N",
    "R/W,R+/N*,N+/W,N/N*,W+/W,N+/W",
};

}  // namespace

std::vector<std::string> LOADCOLORS(int nMode) {
  if (nMode == 1 || nMode == 3) return {kMonochrome.begin(), kMonochrome.end()};
  if (nMode == 2) return {kColour.begin(), kColour.end()};
  return std::vector<std::string>(kColourTableSize);
}

rt::Array ASTRCOLOR(std::string_view cDefault, std::string_view cOwn) {
  const rt::Array colours = rt::astr2array(cDefault);
  const rt::Array own = rt::astr2array(cOwn);
  // Default "W+/N,W+/N" with own ",N/W" keeps the first item and changes the second to N/W.
  for (size_t i = 0; i < own->size() && i < colours->size(); ++i)
    if (!(*own)[i].asString().empty()) (*colours)[i] = (*own)[i];
  return colours;
}

}  // namespace orb
