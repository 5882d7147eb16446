#include "platform/display/sdl_library.hpp"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace orb::display {

namespace {

std::string loaderError() {
  const char* e = ::dlerror();
  return e ? e : "no reason given";
}

// The function `name` of the library; a missing one closes the library and
// says which.
void* symbolIn(void* handle, const char* soname, const char* name) {
  ::dlerror();
  if (void* symbol = ::dlsym(handle, name)) return symbol;
  const std::string why = loaderError();
  ::dlclose(handle);
  throw std::runtime_error(std::string("the sdl display could not find ") + name + " in " + soname + " (" + why +
                           "); it needs a newer SDL2");
}

}  // namespace

SdlLibrary loadSdlLibrary(const char* soname) {
  // RTLD_NOW: a library missing a function SDL itself needs fails here, not
  // in the middle of drawing. A program that links SDL2 (the display's tests
  // do, to push events) gets the copy it already has.
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    throw std::runtime_error(std::string("the sdl display could not load ") + soname + " (" + loaderError() +
                             "); install SDL2 (Debian's libsdl2-2.0-0), or use the terminal display");
  SdlLibrary lib;
#define ORB_SDL_FIND(name) lib.name = reinterpret_cast<decltype(lib.name)>(symbolIn(handle, soname, #name));
  ORB_SDL_FUNCTIONS(ORB_SDL_FIND)
#undef ORB_SDL_FIND
  return lib;
}

const SdlLibrary& sdlLibrary() {
  static const SdlLibrary lib = loadSdlLibrary(kSdlSoname);
  return lib;
}

}  // namespace orb::display
