/*
 * Keeps one flag for the whole process; NETERR returns its old value even when setting it.
 */
#include "platform/db/net_error_flag.hpp"

#include <utility>

namespace orb {

namespace {

bool& flag() {
  static bool set = false;
  return set;
}

}  // namespace

bool NETERR(std::optional<bool> lNewError) { return lNewError ? std::exchange(flag(), *lNewError) : flag(); }

}  // namespace orb
