#include "platform/display/sdl_keys.hpp"

#include "platform/display/key_codes.hpp"

namespace orb::display {

namespace {

using hostkeys::Nav;

// The navigation keys, and the keypad's digits that stand for them while
// Num Lock is off.
struct NavKey {
  SDL_Keycode sym;
  Nav nav;
  bool keypad;
};
constexpr NavKey kNavKeys[] = {
    {SDLK_UP, Nav::Up, false},       {SDLK_DOWN, Nav::Down, false},     {SDLK_LEFT, Nav::Left, false},
    {SDLK_RIGHT, Nav::Right, false}, {SDLK_HOME, Nav::Home, false},     {SDLK_END, Nav::End, false},
    {SDLK_PAGEUP, Nav::PgUp, false}, {SDLK_PAGEDOWN, Nav::PgDn, false}, {SDLK_INSERT, Nav::Ins, false},
    {SDLK_DELETE, Nav::Del, false},  {SDLK_KP_8, Nav::Up, true},        {SDLK_KP_2, Nav::Down, true},
    {SDLK_KP_4, Nav::Left, true},    {SDLK_KP_6, Nav::Right, true},     {SDLK_KP_7, Nav::Home, true},
    {SDLK_KP_1, Nav::End, true},     {SDLK_KP_9, Nav::PgUp, true},      {SDLK_KP_3, Nav::PgDn, true},
    {SDLK_KP_0, Nav::Ins, true},     {SDLK_KP_PERIOD, Nav::Del, true},
};

const NavKey* navKeyOf(SDL_Keycode sym, bool numLock) {
  for (const NavKey& k : kNavKeys)
    if (k.sym == sym && !(k.keypad && numLock)) return &k;
  return nullptr;
}

}  // namespace

SdlKey sdlKey(const SDL_Keysym& key, bool textFollows) {
  const Uint16 m = key.mod;
  const bool altGr = textFollows && ((m & (KMOD_RALT | KMOD_MODE)) || ((m & KMOD_CTRL) && (m & KMOD_ALT)));
  unsigned mods = 0;
  if (m & KMOD_SHIFT) mods |= hostkeys::kShift;
  if (!altGr && (m & KMOD_CTRL)) mods |= hostkeys::kCtrl;
  if (!altGr && (m & KMOD_ALT)) mods |= hostkeys::kAlt;
  const bool chord = mods & (hostkeys::kCtrl | hostkeys::kAlt);
  const SDL_Keycode sym = key.sym;

  if (const NavKey* nav = navKeyOf(sym, m & KMOD_NUM)) return {hostkeys::navKey(nav->nav, mods), chord};
  if (sym >= SDLK_F1 && sym <= SDLK_F12)
    return {hostkeys::functionKey(static_cast<int>(sym - SDLK_F1) + 1, mods), chord};
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return {hostkeys::textKey(13, mods), true};
    case SDLK_TAB: return {hostkeys::textKey(9, mods), true};
    case SDLK_BACKSPACE: return {hostkeys::textKey(8, mods), true};
    case SDLK_ESCAPE: return {hostkeys::textKey(27, mods), true};
    default: break;
  }
  // A character key: with Ctrl or Alt the key is the code and its text is
  // dropped; otherwise the text event brings the character.
  if (chord && sym >= 0x20 && sym < 0x7F) return {hostkeys::textKey(static_cast<char32_t>(sym), mods), true};
  return {0, chord};
}

}  // namespace orb::display
