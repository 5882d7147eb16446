// The X connection under an SDL window, kept apart because X11's headers
// define macros (KeyPress, Status …) that clash with names of the machine.
#pragma once

struct SDL_Window;

namespace orb::display {

struct SdlLibrary;

// The file descriptor of the X connection the window is on, or -1 when it
// is not on X11.
int x11ConnectionFd(const SdlLibrary& sdl, SDL_Window* window);

}  // namespace orb::display
