#pragma once
// BigInt: the game's arbitrary-precision signed integer. Every amount of money, income, price,
// reward and score is one, because an idle game's numbers outgrow any fixed-width integer.
//
// Values behave like ints: they are copied, compared and combined with the usual operators, and
// no operation changes its operands. Division truncates toward zero and the remainder takes the
// dividend's sign (7 / -2 == -3, -7 % 2 == -1). Zero is never negative: "-0" parses to plain
// zero and an exact division of a negative number leaves a plain zero remainder.
//
// In files a value is always decimal text (fields whose names end in "Str"); Parse and ToString
// convert exactly. Parse accepts optional white space around an optional '-' and the digits 0-9,
// nothing else; bad text throws BigInt::FormatError (TryParse returns false instead).
//
// The magnitude is kept in 64-bit limbs in an inline buffer big enough for a product of two
// 70-digit values, so the game's arithmetic never touches the heap; longer values move to the
// heap transparently.
#include <charconv>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

class BigInt {
 public:
  // Text given to Parse that is not a whole decimal number.
  class FormatError : public std::invalid_argument {
   public:
    FormatError() : std::invalid_argument("Input string was not in the correct format") {}
  };
  // A missing (null) text given to Parse; ParamName() names the argument.
  class ArgumentError : public std::invalid_argument {
   public:
    explicit ArgumentError(const char* paramName)
        : std::invalid_argument(std::string("Value cannot be null. Parameter name: ") + paramName),
          paramName_(paramName) {}
    const char* ParamName() const noexcept { return paramName_; }

   private:
    const char* paramName_;
  };
  // Division or remainder by zero.
  class DivideByZeroError : public std::domain_error {
   public:
    DivideByZeroError() : std::domain_error("Attempted to divide by zero.") {}
  };
  // A value that does not fit the fixed-width integer it is converted to.
  class OverflowError : public std::overflow_error {
   public:
    explicit OverflowError(const char* what) : std::overflow_error(what) {}
  };

  using Limb = uint64_t;
  // Limbs held without a heap allocation: 8 x 64 bits covers 154 decimal digits.
  static constexpr uint32_t kInlineLimbs = 8;

  static const BigInt Zero;
  static const BigInt One;
  static const BigInt NegativeOne;
  static const BigInt Two;

  constexpr BigInt() noexcept : small_{} {}
  // Exact value of any built-in integer (int, long, int64_t, unsigned...).
  template <std::integral T>
  requires(!std::same_as<T, bool>) constexpr BigInt(T value) noexcept
      : small_{} {  // NOLINT: implicit on purpose, like an int
    uint64_t mag;
    if constexpr (std::is_signed_v<T>) {
      neg_ = value < 0;
      mag = neg_ ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    } else {
      mag = static_cast<uint64_t>(value);
    }
    small_[0] = mag;
    size_ = mag != 0 ? 1 : 0;
  }

  BigInt(const BigInt& other);
  BigInt(BigInt&& other) noexcept;
  BigInt& operator=(const BigInt& other);
  BigInt& operator=(BigInt&& other) noexcept;
  ~BigInt() {
    if (heap_) FreeHeap();
  }

  // The value written in numstr. Throws FormatError for bad text, ArgumentError("numstr") for a
  // null pointer.
  static BigInt Parse(std::string_view numstr);
  static BigInt Parse(const char* numstr);
  // As Parse, but returns false (and sets result to zero) instead of throwing.
  static bool TryParse(std::string_view numstr, BigInt& result) noexcept;
  static bool TryParse(const char* numstr, BigInt& result) noexcept;

  // "0" for zero, otherwise an optional '-' and the digits without leading zeros.
  std::string ToString() const;
  // Appends the text of ToString to out.
  void AppendTo(std::string& out) const;
  // Writes the text of ToString into [first, last) without allocating; like std::to_chars, ec is
  // std::errc::value_too_large when the text does not fit.
  std::to_chars_result ToChars(char* first, char* last) const noexcept;
  // Number of decimal digits of the magnitude; 0 for zero.
  int DigitCount() const;

  // Exact conversions; throw OverflowError when the value does not fit.
  int ToInt() const;
  int64_t ToInt64() const;
  explicit operator int() const { return ToInt(); }

  bool IsZero() const noexcept { return size_ == 0; }
  bool IsNegative() const noexcept { return neg_; }
  // -1, 0 or 1.
  int Sign() const noexcept { return size_ == 0 ? 0 : (neg_ ? -1 : 1); }

  // -1, 0 or 1 as *this is smaller than, equal to or larger than other.
  int CompareTo(const BigInt& other) const noexcept { return Compare(*this, other); }
  static int Compare(const BigInt& lhs, const BigInt& rhs) noexcept {
    // Zero is never negative, so the signs alone order values of different signs.
    if (lhs.neg_ != rhs.neg_) return lhs.neg_ ? -1 : 1;
    const int c = CompareMagnitudes(lhs, rhs);
    return lhs.neg_ ? -c : c;
  }
  bool Equals(const BigInt& other) const noexcept { return *this == other; }
  size_t GetHashCode() const noexcept;

  friend bool operator==(const BigInt& lhs, const BigInt& rhs) noexcept {
    return lhs.neg_ == rhs.neg_ && CompareMagnitudes(lhs, rhs) == 0;
  }
  friend std::strong_ordering operator<=>(const BigInt& lhs, const BigInt& rhs) noexcept {
    int c = Compare(lhs, rhs);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
  }

  friend BigInt operator+(const BigInt& lhs, const BigInt& rhs);
  friend BigInt operator-(const BigInt& lhs, const BigInt& rhs);
  friend BigInt operator*(const BigInt& lhs, const BigInt& rhs);
  // Quotient truncated toward zero; throws DivideByZeroError.
  friend BigInt operator/(const BigInt& lhs, const BigInt& rhs);
  // Remainder of the truncating division, with the dividend's sign; throws DivideByZeroError.
  friend BigInt operator%(const BigInt& lhs, const BigInt& rhs);
  BigInt operator-() const;
  BigInt operator+() const { return *this; }

  BigInt& operator+=(const BigInt& rhs) { return *this = *this + rhs; }
  BigInt& operator-=(const BigInt& rhs) { return *this = *this - rhs; }
  BigInt& operator*=(const BigInt& rhs) { return *this = *this * rhs; }
  BigInt& operator/=(const BigInt& rhs) { return *this = *this / rhs; }
  BigInt& operator%=(const BigInt& rhs) { return *this = *this % rhs; }

  // Quotient of a / d truncated toward zero, remainder (with a's sign) in remainder.
  // Throws DivideByZeroError. remainder may be the same object as a or d.
  static BigInt Divide(const BigInt& a, const BigInt& d, BigInt& remainder);
  // x to the power n; Pow(x, 0) == 1 for every x, zero included.
  static BigInt Pow(const BigInt& x, uint32_t n);
  static BigInt Abs(const BigInt& x);
  static const BigInt& Min(const BigInt& a, const BigInt& b) noexcept { return b < a ? b : a; }
  static const BigInt& Max(const BigInt& a, const BigInt& b) noexcept { return a < b ? b : a; }

  // The fraction lhs / rhs for progress bars, in [0, 1], computed in single precision from the
  // leading decimal digits of both values (precision + 1 of rhs). 0 when lhs is zero (even when
  // rhs is zero too), 1 when lhs >= rhs; otherwise a zero rhs throws DivideByZeroError.
  // Meant for non-negative values.
  static float GetPercentage(const BigInt& lhs, const BigInt& rhs, int precision = 4);
  // The int made of the first max(n, 1) decimal digits (fewer if the value is shorter), with the
  // value's sign; 0 for zero. More than 9 digits may not fit an int and wrap around.
  int GetFirstNDigits(int n) const;

  // Number of limbs of the magnitude (0 for zero) and the limbs themselves, least significant
  // first; for tests and benchmarks that look under the hood.
  uint32_t LimbCount() const noexcept { return size_; }
  const Limb* Limbs() const noexcept { return heap_ ? big_.ptr : small_; }

 private:
  Limb* Data() noexcept { return heap_ ? big_.ptr : small_; }
  static int CompareMagnitudes(const BigInt& a, const BigInt& b) noexcept {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    const Limb* x = a.Limbs();
    const Limb* y = b.Limbs();
    for (uint32_t i = a.size_; i-- > 0;) {
      if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    }
    return 0;
  }
  // Makes room for n limbs in a freshly made value (contents undefined) and returns them.
  Limb* Prepare(uint32_t n);
  // Keeps the first `have` limbs and makes room for n >= have.
  Limb* Grow(uint32_t have, uint32_t n);
  void FreeHeap() noexcept;
  // Drops leading zero limbs below size n, stores the size and clears the sign of a zero.
  void SetSize(uint32_t n) noexcept;

  friend struct BigIntOps;

  struct HeapLimbs {
    Limb* ptr;
    uint32_t capacity;
  };

  uint32_t size_ = 0;
  bool neg_ = false;
  bool heap_ = false;
  // While the limbs are inline, those past size_ are kept zero, so that small values can be
  // combined with fixed-length, branch-free limb code.
  union {
    Limb small_[kInlineLimbs];
    HeapLimbs big_;
  };
};

std::ostream& operator<<(std::ostream& out, const BigInt& value);

template <>
struct std::hash<BigInt> {
  size_t operator()(const BigInt& value) const noexcept { return value.GetHashCode(); }
};
