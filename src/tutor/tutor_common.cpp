#include <utility>

#include "orbel/platform/rt/codepage.hpp"
#include "tutor/tutor.hpp"

namespace orb::tutor {

namespace {
bool& spanish() {
  static bool flag = false;
  return flag;
}
}  // namespace

bool LESP(std::optional<bool> lSpanish) {
  if (lSpanish) spanish() = *lSpanish;
  return spanish();
}

std::string say(std::string_view es, std::string_view en) { return rt::cp850(LESP() ? es : en); }

}  // namespace orb::tutor
