// The time of day and today's date, from the machine's clock (a virtual
// clock in tests).
#pragma once

#include <string>

#include "orbel/platform/rt/date.hpp"

namespace orb::machine {
class Clock;
}

namespace orb::rt {

double seconds();         // since midnight, with fractions
std::string timeOfDay();  // "hh:mm:ss"
Date date();              // today

// The same from a given clock.
double seconds(const machine::Clock& clock);
std::string timeOfDay(const machine::Clock& clock);
Date date(const machine::Clock& clock);

}  // namespace orb::rt
