// The program: the tutor on the display that the environment chooses.
#include "orbel/framework/run.hpp"
#include "tutor/tutor.hpp"

int main() { return orb::run(orb::tutor::MAIN); }
