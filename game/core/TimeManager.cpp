/*
 * Turns device-clock readings and frame time into a running tick count, and tick counts into day
 * ids. Each frame Update feeds Tick, which grows the offset that serverTime adds to the last
 * reading; requestTime replaces the reading and zeroes the offset. Day ids come from the calendar
 * helpers, which convert between dates and day counts.
 */
#include "game/core/TimeManager.h"

#include <cmath>
#include <string>

#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"

namespace {

constexpr int64_t kTicksPerDay = 86'400LL * TimeManager::kTicksPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count with the previous year, so a leap day falls at the year's end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Removes leap days before dividing: the era's last day, 146096, gives 145999 / 365 = 399, where
  // omitting the final term would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

}  // namespace

int64_t TimeManager::serverTime() const {
  return serverResponseTime_ + static_cast<int64_t>(std::llround(
                                   secondsFromRequest_ * static_cast<double>(kTicksPerSecond)));
}

int TimeManager::TicksToDayId(int64_t ticks) {
  if (ticks < 0) ticks = 0;
  constexpr int64_t kDaysTo1970 = 719162;  // 0001-01-01 to 1970-01-01
  int64_t days = ticks / kTicksPerDay - kDaysTo1970;
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  int64_t dayOfYear = days - DaysFromCivil(y, 1, 1) + 1;
  // Nothing is zero-padded, so ids don't sort by date: 31 December 2025 gives 202512365, the next
  // day 202611.
  std::string text = std::to_string(y) + std::to_string(m) + std::to_string(dayOfYear);
  // Years past 21474 would not fit an int; the clock never gets there.
  long long id = std::stoll(text);
  return id > 2147483647LL ? 2147483647 : static_cast<int>(id);
}

void TimeManager::requestTime() {
  // State is set before the events, so handlers see the new time.
  secondsFromRequest_ = 0;
  serverResponseTime_ = engine::DeviceClock::UtcNowTicks();
  Initialized_ = true;
  onRead.Raise();
  onTimeLoaded.Raise();
}

void TimeManager::Tick(double unscaled, double scaled) {
  secondsFromRequest_ += unscaled;
  if (!Initialized_ && (!readyToRead || readyToRead())) {
    // Grows only while ready, so the delay starts after loading.
    repeatRequestTimer_ += scaled;
    if (repeatRequestTimer_ > kFirstReadingDelay) {
      requestTime();
      repeatRequestTimer_ = 0;
    }
  }
}

void TimeManager::Update() {
  Tick(engine::Time::UnscaledDeltaTime(), engine::Time::DeltaTime());
}
