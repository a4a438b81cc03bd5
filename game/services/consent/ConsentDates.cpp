/*
 * Converts between device-clock ticks and the two fixed-width date texts. Writing goes through
 * CivilOf, which splits ticks into calendar fields; reading checks the shape of the text, takes
 * its numbers out and lets TicksOf check and join them. No time zone is applied on the way:
 * whether a text is local or UTC depends on the ticks given.
 */
#include "game/services/consent/ConsentDates.h"

#include <chrono>
#include <cstdio>

#include "engine/time/DeviceClock.h"

namespace consent_dates {
namespace {

using namespace std::chrono;

constexpr int64_t kTicksPerDay = engine::DeviceClock::kTicksPerSecond * 86400;

struct Civil {
  int year, month, day, hour, minute, second;
};

Civil CivilOf(int64_t ticks) {
  int64_t unixTicks = ticks - engine::DeviceClock::kUnixEpochTicks;
  int64_t days = unixTicks / kTicksPerDay;
  // Division rounds toward zero, so moments before 1970 need one day less. One second before 1970
  // gives day 0 with a negative rest; stepping back to day -1 leaves 86399 seconds, which is
  // 23:59:59 on 1969-12-31.
  if (unixTicks % kTicksPerDay < 0) --days;
  int64_t secondsOfDay = (unixTicks - days * kTicksPerDay) / engine::DeviceClock::kTicksPerSecond;
  year_month_day ymd{sys_days{std::chrono::days{days}}};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(secondsOfDay / 3600),
          static_cast<int>(secondsOfDay / 60 % 60),
          static_cast<int>(secondsOfDay % 60)};
}

// Empty for any field out of range. Hours end at 23 and seconds at 59, so neither 24:00:00 nor a
// leap second is accepted.
std::optional<int64_t> TicksOf(int y, int m, int d, int hh, int mm, int ss) {
  if (y < 1 || y > 9999 || hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59)
    return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  // Refuses days the calendar lacks: 2023-02-29 fails, 2024-02-29 passes, and so does no month 13
  // or day 0.
  if (!ymd.ok()) return std::nullopt;
  int64_t days = sys_days{ymd}.time_since_epoch().count();
  return engine::DeviceClock::kUnixEpochTicks + days * kTicksPerDay +
         (hh * 3600 + mm * 60 + ss) * engine::DeviceClock::kTicksPerSecond;
}

// Does not check bounds: the caller must know that from + count lies within the text. Number needs
// the same, and digits only.
bool AllDigits(std::string_view text, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

int Number(std::string_view text, size_t from, size_t count) {
  int n = 0;
  for (size_t i = from; i < from + count; ++i) n = n * 10 + (text[i] - '0');
  return n;
}

}  // namespace

std::string DayOf(int64_t ticks) {
  Civil c = CivilOf(ticks);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", c.year, c.month, c.day);
  return buffer;
}

std::string Today() {
  return DayOf(engine::DeviceClock::LocalNowTicks());
}

// The length is tested first, which makes the fixed positions after it valid to read. Missing
// zeros are refused, so "2024-3-9" gives nothing.
std::optional<int64_t> ParseDay(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !AllDigits(t, 0, 4) || !AllDigits(t, 5, 2) ||
      !AllDigits(t, 8, 2))
    return std::nullopt;
  return TicksOf(Number(t, 0, 4), Number(t, 5, 2), Number(t, 8, 2), 0, 0, 0);
}

// The text puts the month first, so comparing two such texts does not order them by time; compare
// the ticks from ParseMoment instead.
std::string MomentOf(int64_t ticks) {
  Civil c = CivilOf(ticks);
  // Room for the longest the fields can be, so that a moment is never cut short.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year,
                c.hour, c.minute, c.second);
  return buffer;
}

std::string UtcNowText() {
  return MomentOf(engine::DeviceClock::UtcNowTicks());
}

std::optional<int64_t> ParseMoment(std::string_view t) {
  if (t.size() != 19 || t[2] != '/' || t[5] != '/' || t[10] != ' ' || t[13] != ':' ||
      t[16] != ':' || !AllDigits(t, 0, 2) || !AllDigits(t, 3, 2) || !AllDigits(t, 6, 4) ||
      !AllDigits(t, 11, 2) || !AllDigits(t, 14, 2) || !AllDigits(t, 17, 2))
    return std::nullopt;
  // Reordered from month-first text to year-first arguments: "03/09/2024 07:05:00" becomes 2024,
  // 3, 9, 7, 5, 0, the 9th of March.
  return TicksOf(Number(t, 6, 4), Number(t, 0, 2), Number(t, 3, 2), Number(t, 11, 2),
                 Number(t, 14, 2), Number(t, 17, 2));
}

}  // namespace consent_dates
