/*
 * Hands out the version string of the library headers compiled in.
 */
#include <orbel/version.hpp>

namespace orb {

const char* libraryVersion() noexcept { return ORBEL_VERSION_STRING; }

}  // namespace orb
