// The machine's clock: BIOS ticks (about 18.2 a second) and the time of day.
// Tests swap in a virtual clock that only moves when they advance it.
#pragma once

#include <chrono>
#include <cstdint>

namespace orb::machine {

struct CivilDate {
  int year = 1980, month = 1, day = 1;
};

class Clock {
 public:
  static constexpr double kTicksPerSecond = 1193180.0 / 65536.0;  // PIT rate / 65536

  virtual ~Clock() = default;
  // Seconds since midnight, with fractions.
  virtual double secondsOfDay() const = 0;
  virtual CivilDate today() const = 0;
  // Monotonic time for pacing, in milliseconds.
  virtual int64_t monotonicMs() const = 0;
  // The BIOS tick count since midnight.
  uint32_t ticks() const { return static_cast<uint32_t>(secondsOfDay() * kTicksPerSecond); }
};

class RealClock final : public Clock {
 public:
  double secondsOfDay() const override;
  CivilDate today() const override;
  int64_t monotonicMs() const override;
};

// Starts at a fixed time of day (08:00:00 on 2026-01-15 unless given) and
// moves only when advanced; its monotonic time moves along with it.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double secondsOfDay = 8 * 3600.0, CivilDate date = {2026, 1, 15});
  double secondsOfDay() const override;
  CivilDate today() const override { return date_; }
  int64_t monotonicMs() const override { return static_cast<int64_t>(elapsed_ * 1000.0); }

  void advanceSeconds(double s);
  // Advances to exactly n ticks later than the current tick count.
  void advanceTicks(uint32_t n);
  void setTimeOfDay(double s);

 private:
  double start_;
  double elapsed_ = 0;
  CivilDate date_;
};

}  // namespace orb::machine
