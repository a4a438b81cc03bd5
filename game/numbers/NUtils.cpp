#include "game/numbers/NUtils.h"

#include <array>
#include <bit>
#include <charconv>
#include <string_view>

namespace {

constexpr int kSuffixes = 22;

// compare[k] = 10^(3(k+1)) is where suffix k starts; divider[k] = 10^(3k+2) leaves the value in
// units of suffix k with one extra digit for the decimal.
struct MoneyTables {
  std::array<BigInt, kSuffixes> compare;
  std::array<BigInt, kSuffixes> divider;

  MoneyTables() {
    const BigInt thousand(1000);
    BigInt c = thousand;
    BigInt d(100);
    for (int k = 0; k < kSuffixes; ++k) {
      compare[k] = c;
      divider[k] = d;
      c = c * thousand;
      d = d * thousand;
    }
  }
};

constexpr std::array<std::string_view, kSuffixes> kLetters = {
    "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag",
    "ah", "ai", "aj", "ak", "al", "am", "an", "ao", "ap", "aq", "ar"};

const MoneyTables& Tables() {
  static const MoneyTables tables;
  return tables;
}

void AppendInt(std::string& out, int v) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

}  // namespace

std::string NUtils::FormatMoney(const BigInt& number) {
  const MoneyTables& t = Tables();
  if (number < t.compare[0]) return number.ToString();
  // The last suffix only bounds the one before it; from 10^66 on the amount is off the scale.
  if (number >= t.compare[kSuffixes - 1]) return "Inf.";
  // Start the search for the suffix at a lower bound taken from the bit length: number >=
  // 2^(bits - 1) >= 10^atLeast with atLeast = floor((bits - 1) * log10(2)), and 1233 / 4096 is just
  // below log10(2).
  const uint32_t limbs = number.LimbCount();
  const int bits = 64 * static_cast<int>(limbs - 1) + std::bit_width(number.Limbs()[limbs - 1]);
  const int atLeast = ((bits - 1) * 1233) >> 12;
  int k = atLeast >= 3 ? (atLeast - 3) / 3 : 0;
  while (number >= t.compare[k + 1]) ++k;
  // number < 10^(3k+6), so the quotient has two to four digits.
  const BigInt q = number / t.divider[k];
  char digits[8];
  auto res = std::to_chars(digits, digits + sizeof digits, q.ToInt());
  const size_t n = static_cast<size_t>(res.ptr - digits);
  const std::string_view letter = kLetters[k];

  std::string out;
  out.reserve(n + 1 + letter.size());
  out.append(digits, n - 1);
  // The last digit is the first decimal: a zero one is dropped, any other shown after a point.
  if (digits[n - 1] != '0') {
    out.push_back('.');
    out.push_back(digits[n - 1]);
  }
  out.append(letter);
  return out;
}

std::string NUtils::FormatSecondsToTime(int seconds) {
  // Components as a time span has them: truncated toward zero, so they keep the sign of a
  // negative duration.
  const int h = (seconds / 3600) % 24;
  const int m = (seconds / 60) % 60;
  const int s = seconds % 60;
  std::string out;
  if (h > 0) {
    AppendInt(out, h);
    out.push_back('h');
  }
  out.push_back(' ');
  AppendInt(out, m);
  out.append("m ");
  if (!(h > 0 && s == 0)) {
    AppendInt(out, s);
    out.push_back('s');
  }
  return out;
}
