// SDL2 for the sdl display, opened with dlopen when that display first opens
// rather than linked: a program shown in the terminal maps none of SDL's
// libraries, and starts without relocating them. SDL's headers still give
// the types and macros; its functions are called through the table below.
#pragma once

#include <SDL.h>

// Declared as SDL_syswm.h does, without the X11 headers it brings along
// (sdl_x11.cpp includes those; their macros clash with the machine's names).
extern "C" SDL_bool SDLCALL SDL_GetWindowWMInfo(SDL_Window* window, struct SDL_SysWMinfo* info);

// Every SDL function the display calls; a new one is one more line.
#define ORB_SDL_FUNCTIONS(X)    \
  X(SDL_CreateRenderer)         \
  X(SDL_CreateTexture)          \
  X(SDL_CreateWindow)           \
  X(SDL_DestroyRenderer)        \
  X(SDL_DestroyTexture)         \
  X(SDL_DestroyWindow)          \
  X(SDL_GetCurrentVideoDriver)  \
  X(SDL_GetDisplayUsableBounds) \
  X(SDL_GetError)               \
  X(SDL_GetHint)                \
  X(SDL_GetRendererOutputSize)  \
  X(SDL_GetWindowFlags)         \
  X(SDL_GetWindowSize)          \
  X(SDL_GetWindowWMInfo)        \
  X(SDL_InitSubSystem)          \
  X(SDL_PeepEvents)             \
  X(SDL_PumpEvents)             \
  X(SDL_Quit)                   \
  X(SDL_QuitSubSystem)          \
  X(SDL_RenderClear)            \
  X(SDL_RenderCopy)             \
  X(SDL_RenderPresent)          \
  X(SDL_RenderReadPixels)       \
  X(SDL_SetHint)                \
  X(SDL_SetHintWithPriority)    \
  X(SDL_SetRenderDrawColor)     \
  X(SDL_SetWindowFullscreen)    \
  X(SDL_StartTextInput)         \
  X(SDL_UpdateTexture)

namespace orb::display {

// The functions, each named and typed as SDL declares it.
struct SdlLibrary {
#define ORB_SDL_POINTER(name) decltype(&::name) name = nullptr;
  ORB_SDL_FUNCTIONS(ORB_SDL_POINTER)
#undef ORB_SDL_POINTER
};

// The library file of SDL 2, as its run-time package installs it.
inline constexpr const char* kSdlSoname = "libSDL2-2.0.so.0";

// SDL2 from kSdlSoname, loaded by the first call and kept for the process.
// Throws std::runtime_error naming the library and the loader's reason when
// the library or one of its functions cannot be found (a later call tries
// again).
const SdlLibrary& sdlLibrary();

// Loads the library file `soname` and looks up every function of the table
// in it; throws as sdlLibrary() does. The handle is never closed.
SdlLibrary loadSdlLibrary(const char* soname);

}  // namespace orb::display
