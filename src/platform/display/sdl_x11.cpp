#include "platform/display/sdl_x11.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/display/sdl_library.hpp"

namespace orb::display {

int x11ConnectionFd(const SdlLibrary& sdl, SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (sdl.SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

}  // namespace orb::display
