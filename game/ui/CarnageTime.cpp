/*
 * Formats seconds as a countdown: 3723 gives "01h 02m 03s", 59 gives "00m 59s".
 */
#include "game/ui/CarnageTime.h"

#include "game/numbers/StringsCache.h"

std::string FormatCarnageTime(int seconds) {
  // A countdown past its end reads as zero.
  if (seconds < 0) seconds = 0;
  const std::string m = StringsCache::GetNumberWithZero(seconds % 3600 / 60);
  const std::string s = StringsCache::GetNumberWithZero(seconds % 60);
  if (seconds >= 3600)
    return StringsCache::GetNumberWithZero(seconds / 3600) + "h " + m + "m " + s + "s";
  return m + "m " + s + "s";
}
