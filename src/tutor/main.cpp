// The program: the tutor on the display that the environment chooses.
#include "platform/display/display.hpp"
#include "tutor/tutor.hpp"

int main() {
  orb::display::setDisplay(orb::display::openDisplay());
  const int status = orb::tutor::MAIN();
  orb::display::setDisplay(nullptr);
  return status;
}
