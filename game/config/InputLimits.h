#pragma once
// Bounds on numbers that come from outside the program (the content tables, the save file), so
// that a damaged or hostile file costs no more to load than a real one. A late game runs into
// amounts of a few hundred digits; the cap leaves room far beyond that.
#include <cstddef>

namespace InputLimits {
// Digits of any amount of money, income, price or score.
inline constexpr size_t kMaxAmountDigits = 1000;
}  // namespace InputLimits
