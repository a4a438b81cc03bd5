// Fuzz target for BigInt's text parsing, the way the save file and the configuration tables reach
// it: arbitrary bytes must either parse or be refused, never crash. When the text parses, its
// canonical text must parse back to the same value and agree with the input's digits, and a few
// operations on the value must hold their identities.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/numbers/BigInt.h"
#include "game/numbers/NUtils.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  BigInt value;
  const bool ok = BigInt::TryParse(text, value);
  bool threw = false;
  try {
    BigInt parsed = BigInt::Parse(text);
    Check(parsed == value);
  } catch (const BigInt::FormatError&) {
    threw = true;
  }
  Check(ok != threw);
  if (!ok) {
    Check(value.IsZero());
    return 0;
  }

  const std::string printed = value.ToString();
  Check(!printed.empty());
  const std::string_view digits = std::string_view(printed).substr(value.IsNegative() ? 1 : 0);
  Check(!digits.empty() && (digits == "0" || digits[0] != '0'));
  for (char c : digits) Check(c >= '0' && c <= '9');
  Check(printed != "-0");
  // The digits were in the input as written, after any leading zeros.
  Check(text.find(digits) != std::string_view::npos);
  Check(static_cast<int>(digits.size()) == (value.IsZero() ? 1 : value.DigitCount()));

  BigInt again;
  Check(BigInt::TryParse(printed, again) && again == value);
  Check(again.GetHashCode() == value.GetHashCode());

  Check((value - value).IsZero());
  Check(value + value == value * 2);
  Check(value * 3 / 3 == value);
  Check(value % 7 == value - value / 7 * 7);
  Check(-(-value) == value);
  const std::string money = NUtils::FormatMoney(value);
  Check(!money.empty());
  if (!value.IsZero()) {
    Check(BigInt::GetPercentage(BigInt::Abs(value), BigInt::Abs(value) * 2) > 0.0f);
  }
  return 0;
}
