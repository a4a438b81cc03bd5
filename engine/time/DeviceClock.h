#pragma once
// The device's wall clock as a service. Game code reads UTC and local time only here, so that a
// test or a script can move the clock (time spent away, a clock set backwards) without waiting.
//
// Times are 64-bit counts of 100-ns ticks since 0001-01-01 00:00:00, the form the save file uses.
#include <cstdint>

namespace engine {

class DeviceClock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  // Ticks from 0001-01-01 to 1970-01-01.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // Current UTC time in ticks: the system clock plus the offset.
  static int64_t UtcNowTicks();
  // Current local time in ticks (UTC shifted by the machine's time zone, or the fixed zone).
  static int64_t LocalNowTicks();

  // Moves the clock by the given seconds (negative moves it back). Offsets add up.
  static void Advance(double seconds);
  static void SetOffsetTicks(int64_t ticks);
  static int64_t OffsetTicks();

  // Replaces the system clock by a fixed UTC time that moves only through Advance (tests and the
  // offscreen backend's reproducible runs). Zero returns to the system clock.
  static void Freeze(int64_t utcTicks);
  // Fixes the local time zone offset in seconds instead of reading the machine's; for tests.
  static void SetFixedZoneOffset(int64_t seconds);
  static void ClearFixedZoneOffset();
};

}  // namespace engine
