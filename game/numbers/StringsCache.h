#pragma once
// StringsCache: ready-made texts of small numbers (0 to 1499, and "00" to "09"), so that labels
// refreshed every frame (levels, bubble counts, two-digit clock fields) do not format numbers
// again and again. Numbers outside the tables are formatted on the spot.
#include <string>

class StringsCache {
 public:
  // Decimal text of i.
  static std::string GetNumber(int i);
  // Decimal text of i with at least two digits: "07", "123", "-05".
  static std::string GetNumberWithZero(int i);
};
