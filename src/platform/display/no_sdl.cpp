// The sdl display where the build found no SDL2: asking for it says so.
#include <stdexcept>

#include "platform/display/sdl.hpp"
#include "platform/rt/environment.hpp"

namespace orb::display {

SdlOptions sdlOptionsFromEnvironment() {
  SdlOptions o;
  o.screenshot = rt::getenv("ORB_SCREENSHOT");
  return o;
}

bool sdlBuiltIn() { return false; }

std::unique_ptr<SdlDisplay> makeSdlDisplay(const SdlOptions&) {
  throw std::runtime_error(
      "this build has no sdl display: SDL2 was not found when it was built "
      "(install libsdl2-dev and build again)");
}

}  // namespace orb::display
