// Built against an installed Orbel: the package, the headers and the library
// must agree on the version.
#include <orbel/version.hpp>

#include <cstdio>
#include <cstring>

int main() {
  const long major = ORBEL_VERSION_MAJOR;
  std::printf("Orbel %s (major %d), library %s, package %s\n", ORBEL_VERSION_STRING,
              (int)major,  // C-style on purpose (see CMakeLists.txt)
              orb::libraryVersion(), ORBEL_PACKAGE_VERSION);
  const bool agree = std::strcmp(orb::libraryVersion(), ORBEL_VERSION_STRING) == 0 &&
                     std::strcmp(ORBEL_PACKAGE_VERSION, ORBEL_VERSION_STRING) == 0;
  return agree ? 0 : 1;
}
