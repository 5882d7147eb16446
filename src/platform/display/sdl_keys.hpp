// SDL key presses to run-time key codes.
#pragma once

#include <SDL.h>

namespace orb::display {

// What a key press gives: a key code (0: none), and whether the text event
// that SDL sends after it is the key's own character, to be dropped (the
// code stands for the key), or the character the user typed.
struct SdlKey {
  int code = 0;
  bool dropText = false;
};

// textFollows: SDL's next event is the text this press typed. A right Alt
// (or Ctrl+Alt, or the mode switch) that typed a character is AltGr: the
// character is the key. Without text it is Alt.
SdlKey sdlKey(const SDL_Keysym& key, bool textFollows);

}  // namespace orb::display
