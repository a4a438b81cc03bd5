/*
 * Serves small-number texts from tables built once, on the first lookup that falls inside them,
 * and formats other numbers on each call; callers get their own copy either way.
 */
#include "game/numbers/StringsCache.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace {

constexpr int kNumbers = 1500;
constexpr int kNumbersWithZeroes = 10;

struct NumberStrings {
  std::array<std::string, kNumbers> numbers;
  std::array<std::string, kNumbersWithZeroes> numbersWithZeroes;

  NumberStrings() {
    for (int i = 0; i < kNumbers; ++i) numbers[i] = std::to_string(i);
    // The braces list two characters; with parentheses the '0' would be taken as a repeat count.
    for (int i = 0; i < kNumbersWithZeroes; ++i)
      numbersWithZeroes[i] = std::string{'0', static_cast<char>('0' + i)};
  }
};

const NumberStrings& Numbers() {
  static const NumberStrings tables;
  return tables;
}

}  // namespace

std::string StringsCache::GetNumber(int i) {
  if (i >= 0 && i < kNumbers) return Numbers().numbers[i];
  return std::to_string(i);
}

std::string StringsCache::GetNumberWithZero(int i) {
  if (i >= 0 && i < kNumbersWithZeroes) return Numbers().numbersWithZeroes[i];
  const bool neg = i < 0;
  // Negated as unsigned because -INT_MIN overflows an int; here it gives 2147483648.
  const uint32_t mag = neg ? 0u - static_cast<uint32_t>(i) : static_cast<uint32_t>(i);
  char buf[16];
  char* p = buf;
  if (neg) *p++ = '-';
  // The sign is already written, so -5 becomes "-05".
  if (mag < 10) *p++ = '0';
  p = std::to_chars(p, buf + sizeof buf, mag).ptr;
  return std::string(buf, p);
}
