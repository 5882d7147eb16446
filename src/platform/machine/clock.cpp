/*
 * Reads time from the host for RealClock, and computes it from a start and the seconds advanced
 * for VirtualClock.
 */
#include "platform/machine/clock.hpp"

#include <cmath>
#include <ctime>

namespace orb::machine {

double RealClock::secondsOfDay() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}

CivilDate RealClock::today() const {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int64_t RealClock::monotonicMs() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

VirtualClock::VirtualClock(double secondsOfDay, CivilDate date) : start_(secondsOfDay), date_(date) {}

// Wraps at midnight: a start of 86390 advanced by 20 gives 10.
double VirtualClock::secondsOfDay() const { return std::fmod(start_ + elapsed_, 86400.0); }

void VirtualClock::advanceSeconds(double s) {
  // Steps of zero or less are ignored, which advanceTicks(0) relies on late in a tick.
  if (s > 0) elapsed_ += s;
}

void VirtualClock::advanceTicks(uint32_t n) {
  // Land just inside the target tick so that rounding never loses one.
  const uint32_t target = ticks() + n;
  // From tick 100 with n = 1 this aims at 101.5 ticks, which truncates to 101.
  const double at = (target + 0.5) / kTicksPerSecond;
  advanceSeconds(at - secondsOfDay());
}

void VirtualClock::setTimeOfDay(double s) {
  start_ = s;
  // Otherwise earlier advances would be added to the new time.
  elapsed_ = 0;
}

}  // namespace orb::machine
