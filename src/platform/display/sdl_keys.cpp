#include "platform/display/sdl_keys.hpp"

#include "platform/display/key_codes.hpp"

namespace orb::display {

namespace {

using hostkeys::Nav;

// The keypad's digits while Num Lock is off.
bool keypadNav(SDL_Keycode sym, Nav& nav) {
  switch (sym) {
    case SDLK_KP_8: nav = Nav::Up; return true;
    case SDLK_KP_2: nav = Nav::Down; return true;
    case SDLK_KP_4: nav = Nav::Left; return true;
    case SDLK_KP_6: nav = Nav::Right; return true;
    case SDLK_KP_7: nav = Nav::Home; return true;
    case SDLK_KP_1: nav = Nav::End; return true;
    case SDLK_KP_9: nav = Nav::PgUp; return true;
    case SDLK_KP_3: nav = Nav::PgDn; return true;
    case SDLK_KP_0: nav = Nav::Ins; return true;
    case SDLK_KP_PERIOD: nav = Nav::Del; return true;
    default: return false;
  }
}

bool navigation(SDL_Keycode sym, Nav& nav) {
  switch (sym) {
    case SDLK_UP: nav = Nav::Up; return true;
    case SDLK_DOWN: nav = Nav::Down; return true;
    case SDLK_LEFT: nav = Nav::Left; return true;
    case SDLK_RIGHT: nav = Nav::Right; return true;
    case SDLK_HOME: nav = Nav::Home; return true;
    case SDLK_END: nav = Nav::End; return true;
    case SDLK_PAGEUP: nav = Nav::PgUp; return true;
    case SDLK_PAGEDOWN: nav = Nav::PgDn; return true;
    case SDLK_INSERT: nav = Nav::Ins; return true;
    case SDLK_DELETE: nav = Nav::Del; return true;
    default: return false;
  }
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

  Nav nav{};
  if (navigation(sym, nav) || (!(m & KMOD_NUM) && keypadNav(sym, nav))) return {hostkeys::navKey(nav, mods), chord};
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return {hostkeys::functionKey(static_cast<int>(sym - SDLK_F1) + 1, mods), chord};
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
