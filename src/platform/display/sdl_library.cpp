#include "platform/display/sdl_library.hpp"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace orb::display {

namespace {

std::string loaderError() {
  const char* e = ::dlerror();
  return e ? e : "no reason given";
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
  const auto find = [&](auto& pointer, const char* name) {
    ::dlerror();
    void* symbol = ::dlsym(handle, name);
    if (symbol) {
      pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(symbol);
      return;
    }
    const std::string why = loaderError();
    ::dlclose(handle);
    throw std::runtime_error(std::string("the sdl display could not find ") + name + " in " + soname + " (" + why +
                             "); it needs a newer SDL2");
  };
#define ORB_SDL_FIND(name) find(lib.name, #name);
  ORB_SDL_FUNCTIONS(ORB_SDL_FIND)
#undef ORB_SDL_FIND
  return lib;
}

const SdlLibrary& sdlLibrary() {
  static const SdlLibrary lib = loadSdlLibrary(kSdlSoname);
  return lib;
}

}  // namespace orb::display
