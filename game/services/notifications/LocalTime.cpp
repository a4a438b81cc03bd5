#include "game/services/notifications/LocalTime.h"

#include <cstdio>

namespace LocalTime {

std::string Format(int64_t ticks) {
  // Days since 0001-01-01 to a civil date (proleptic Gregorian), shifted to the 0000-03-01 era
  // form of the usual algorithm.
  int64_t days = ticks / kTicksPerDay;
  int64_t rest = TimeOfDay(ticks) / kTicksPerSecond;
  if (ticks < 0 && rest != 0) --days;
  int64_t z = days + 306;  // days from 0000-03-01
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  // Room for six fields of any 64-bit value, so that no date, however far off, is cut short.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d),
                static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                static_cast<long long>(rest % 60));
  return buffer;
}

}  // namespace LocalTime
