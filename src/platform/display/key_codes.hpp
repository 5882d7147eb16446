// Host keys to run-time key codes, shared by every display that reads a
// keyboard: the navigation keys, the function keys and the keys that carry
// a character, each with the modifiers held. Implemented in key_decoder.cpp.
#pragma once

#include <cstdint>

namespace orb::display::hostkeys {

// Modifier bits, numbered as xterm and the kitty protocol number them.
constexpr unsigned kShift = 1, kAlt = 2, kCtrl = 4;

enum class Nav : uint8_t { Up, Down, Right, Left, Home, End, Ins, Del, PgUp, PgDn };

int navKey(Nav k, unsigned mods);
// F1 ... F12; 0 for any other n.
int functionKey(int n, unsigned mods);
// A key that carries a character (Enter 13, Tab 9, Backspace 8 or 127 and
// Esc 27 included); 0 when the PC keyboard gives no code for it.
int textKey(char32_t cp, unsigned mods);

}  // namespace orb::display::hostkeys
