#pragma once
// Local device times of the reminders (100-ns ticks from 0001-01-01) as text and by time of day.
#include <cstdint>
#include <string>

namespace LocalTime {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// "2026-12-25 16:00:40".
std::string Format(int64_t ticks);
// Ticks since the midnight before.
inline int64_t TimeOfDay(int64_t ticks) {
  int64_t t = ticks % kTicksPerDay;
  return t < 0 ? t + kTicksPerDay : t;
}

}  // namespace LocalTime
