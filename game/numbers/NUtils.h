#pragma once
// NUtils: the only ways money and durations become text on screen.
//
// FormatMoney shortens an amount to at most four significant characters and a suffix letter
// ("1.2K", "35M", "7.5aa"); amounts below 1000, negative ones included, are shown in full and
// amounts of 10^66 and more as "Inf.". Digits past the first decimal are cut, never rounded.
// FormatSecondsToTime shows a countdown as hours, minutes and seconds ("1h 1m 1s", " 0m 59s").
// Both run whenever a label refreshes, so the suffix tables are built once and the formatters
// allocate nothing but their result.
#include <string>

#include "game/numbers/BigInt.h"

class NUtils {
 public:
  static std::string FormatMoney(const BigInt& number);
  // Whole days are dropped: 90000 s (a day and an hour) shows as "1h 0m ".
  static std::string FormatSecondsToTime(int seconds);
};
