/*
 * Pins down BigInt with fixed operands and expected results, written largely as decimal text so
 * that they are not bound to the range of a built-in integer. Tables of cases feed parameterized
 * tests, which parse the text, apply an operation and compare the outcome; single tests cover
 * errors, aliasing, hashing and storage. Parsing and printing carry the arithmetic checks, so a
 * break in either shows up far beyond its own tests. Values next to 2^63, 2^64 and 2^128 recur
 * because they sit at the edges of 64-bit limbs. The tests share no mutable state and need no
 * order.
 */
#include "game/numbers/BigInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

BigInt B(std::string_view s) {
  return BigInt::Parse(s);
}

// True when the value's limbs live inside the object itself rather than on the heap.
bool HeldInline(const BigInt& v) {
  // Compares addresses as byte pointers, so the limb pointer can be tested against the object's
  // own extent, from its first byte up to but not including the one past its end.
  auto p = reinterpret_cast<const unsigned char*>(v.Limbs());
  auto self = reinterpret_cast<const unsigned char*>(&v);
  return p >= self && p < self + sizeof(BigInt);
}

std::string Repeat(char c, int n) {
  return std::string(static_cast<size_t>(n), c);
}

// Test names show a text in ASCII, other bytes as \xNN, cut after 30 characters.
std::string Escaped(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < 30; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Quotes and backslashes are escaped too, so the shown text cannot be confused with its
    // delimiters or with an escape written here.
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      // An escape takes four characters and a terminator, which fit in 8. The byte was made
      // unsigned above; a negative char would be widened to int and print as eight hex digits.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out + (text.size() > 30 ? "\"..." : "\"");
}

// Pairs an input with its canonical text, which has no spaces, no leading zeros and no sign on
// zero. GoogleTest finds PrintTo by argument lookup and uses it to describe the parameter.
struct ParseCase {
  std::string text;
  std::string printed;
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << Escaped(c.text); }
};

struct BadText {
  std::string text;
  friend void PrintTo(const BadText& c, std::ostream* os) { *os << Escaped(c.text); }
};

class BigIntParseValid : public testing::TestWithParam<ParseCase> {};

TEST_P(BigIntParseValid, ParsesToTheWrittenValue) {
  const ParseCase& c = GetParam();
  BigInt v = BigInt::Parse(c.text);
  EXPECT_EQ(v.ToString(), c.printed);
  BigInt t;
  EXPECT_TRUE(BigInt::TryParse(c.text, t));
  EXPECT_EQ(t, v);
}

// The two values around 2^64 go from the largest one-limb number to the smallest that needs two.
// In the case with Unicode spaces the literal is split after \xA0, since a hex escape would
// otherwise swallow the digits 1 and 2 that follow. The 400 nines and the long run of leading
// zeros show that neither the size of the value nor the length of the text is limited to a few
// limbs.
INSTANTIATE_TEST_SUITE_P(Texts, BigIntParseValid,
                         testing::Values(ParseCase{"0", "0"}, ParseCase{"-0", "0"},
                                         ParseCase{"000", "0"}, ParseCase{"-000", "0"},
                                         ParseCase{" 0012 ", "12"}, ParseCase{"\t\n0012\r\n", "12"},
                                         ParseCase{"-5", "-5"}, ParseCase{"  -0042", "-42"},
                                         ParseCase{"7", "7"},
                                         ParseCase{"18446744073709551615", "18446744073709551615"},
                                         ParseCase{"18446744073709551616", "18446744073709551616"},
                                         ParseCase{"-9223372036854775808", "-9223372036854775808"},
                                         ParseCase{"\xC2\xA0"
                                                   "12\xE3\x80\x80",
                                                   "12"},  // no-break and ideographic space
                                         ParseCase{"1" + Repeat('0', 66), "1" + Repeat('0', 66)},
                                         ParseCase{Repeat('9', 400), Repeat('9', 400)},
                                         ParseCase{"-" + Repeat('0', 30) + "1" + Repeat('0', 200),
                                                   "-1" + Repeat('0', 200)}));

class BigIntParseInvalid : public testing::TestWithParam<BadText> {};

TEST_P(BigIntParseInvalid, FailsWithTheFormatError) {
  const std::string& text = GetParam().text;
  try {
    BigInt::Parse(text);
    FAIL() << "parsed: " << text;
  } catch (const BigInt::FormatError& e) {
    EXPECT_STREQ(e.what(), "Input string was not in the correct format");
  }
  // Starts from a nonzero value, so the check below proves that a failed TryParse overwrites its
  // output with zero instead of leaving it alone.
  BigInt r = 77;
  EXPECT_FALSE(BigInt::TryParse(text, r));
  EXPECT_EQ(r, BigInt::Zero);
}

// The text with an embedded null is built with an explicit length of 3; from a plain literal the
// string would end after 12 and parse. The last two entries end in the middle of a UTF-8 sequence,
// so a reader that looks ahead for a multi-byte space has to stop at the end of the text.
INSTANTIATE_TEST_SUITE_P(Texts, BigIntParseInvalid,
                         testing::ValuesIn(std::vector<BadText>{
                             {"+5"},
                             {"1 2"},
                             {"12a"},
                             {"-"},
                             {""},
                             {"   "},
                             {" - "},
                             {"--5"},
                             {"5-"},
                             {"0x10"},
                             {"1e3"},
                             {"1.0"},
                             {"1,000"},
                             {std::string("12\0", 3)},
                             {"\xD9\xA3"},      // Arabic-Indic digit three
                             {"\xEF\xBC\x91"},  // full-width digit one
                             {"- 5"},
                             {"\xC2"},
                             {"12\xE2\x80"}}));

TEST(BigIntTest, ParseOfANullTextIsAnArgumentErrorNamingNumstr) {
  const char* missing = nullptr;
  try {
    BigInt::Parse(missing);
    FAIL();
  } catch (const BigInt::ArgumentError& e) {
    EXPECT_STREQ(e.ParamName(), "numstr");
    EXPECT_NE(std::string(e.what()).find("numstr"), std::string::npos);
  }
  // A null text is an exception for Parse but an ordinary failure for TryParse, which again resets
  // its output.
  BigInt r = 5;
  EXPECT_FALSE(BigInt::TryParse(missing, r));
  EXPECT_TRUE(r.IsZero());
}

// Zero has a single representation without a sign. Equality, ordering and hashing rely on that: if
// a negative zero survived parsing, two equal numbers could compare as different or land in
// different hash buckets.
TEST(BigIntTest, EveryZeroPrintsAsZeroAndEqualsZero) {
  for (const char* s : {"0", "-0", "000", "-000"}) {
    BigInt z = B(s);
    EXPECT_EQ(z.ToString(), "0") << s;
    EXPECT_EQ(z, BigInt::Zero) << s;
    EXPECT_FALSE(z.IsNegative()) << s;
    EXPECT_EQ(z.GetHashCode(), BigInt::Zero.GetHashCode()) << s;
    EXPECT_EQ(z.CompareTo(BigInt::Zero), 0) << s;
  }
  EXPECT_EQ(BigInt().ToString(), "0");
  // An exact division of a negative number leaves a zero remainder that is plain zero.
  BigInt r;
  BigInt::Divide(-10, 5, r);
  EXPECT_EQ(r, BigInt::Zero);
  EXPECT_FALSE(r.IsNegative());
}

TEST(BigIntTest, NamedConstantsHaveTheirValues) {
  EXPECT_EQ(BigInt::Zero.ToString(), "0");
  EXPECT_EQ(BigInt::One.ToString(), "1");
  EXPECT_EQ(BigInt::NegativeOne.ToString(), "-1");
  EXPECT_EQ(BigInt::Two.ToString(), "2");
}

TEST(BigIntTest, ConvertsFromBuiltInIntegersExactly) {
  EXPECT_EQ(BigInt(0).ToString(), "0");
  // The magnitude of INT_MIN is one more than INT_MAX, so negating the value as an int would
  // overflow. INT64_MIN below has the same edge at 64 bits.
  EXPECT_EQ(BigInt(INT_MIN).ToString(), "-2147483648");
  EXPECT_EQ(BigInt(INT_MAX).ToString(), "2147483647");
  EXPECT_EQ(BigInt(INT64_MIN).ToString(), "-9223372036854775808");
  EXPECT_EQ(BigInt(INT64_MAX).ToString(), "9223372036854775807");
  EXPECT_EQ(BigInt(UINT64_MAX).ToString(), "18446744073709551615");
  EXPECT_EQ(BigInt(-1L).ToString(), "-1");
  EXPECT_EQ(BigInt(42u).ToString(), "42");
}

TEST(BigIntTest, ConversionToIntIsExactOrAnOverflowError) {
  EXPECT_EQ(B("-2147483648").ToInt(), INT_MIN);
  EXPECT_EQ(B("2147483647").ToInt(), INT_MAX);
  EXPECT_EQ(static_cast<int>(B("-17")), -17);
  EXPECT_EQ(B("-0").ToInt(), 0);
  EXPECT_THROW(B("2147483648").ToInt(), BigInt::OverflowError);
  EXPECT_THROW(B("-2147483649").ToInt(), BigInt::OverflowError);
  // This is 2^64 + 1, whose low limb is 1. A conversion that looked at the low limb alone would
  // return 1 instead of throwing.
  EXPECT_THROW(B("18446744073709551617").ToInt(), BigInt::OverflowError);
  EXPECT_EQ(B("-9223372036854775808").ToInt64(), INT64_MIN);
  EXPECT_EQ(B("9223372036854775807").ToInt64(), INT64_MAX);
  // 2^63 fits in one limb but not in int64_t, while the same magnitude with a minus sign is
  // accepted two lines up. The range check therefore has to take the sign into account.
  EXPECT_THROW(B("9223372036854775808").ToInt64(), BigInt::OverflowError);
  EXPECT_THROW(B("-9223372036854775809").ToInt64(), BigInt::OverflowError);
}

// The expected order must be exactly -1, 0 or 1, because the test compares it with CompareTo
// directly and negates it for the swapped operands.
struct CompareCase {
  const char* lhs;
  const char* rhs;
  int expected;
  friend void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.lhs << " vs " << c.rhs; }
};

class BigIntCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(BigIntCompare, OrdersNumerically) {
  const CompareCase& c = GetParam();
  BigInt a = B(c.lhs), b = B(c.rhs);
  EXPECT_EQ(a.CompareTo(b), c.expected);
  EXPECT_EQ(b.CompareTo(a), -c.expected);
  EXPECT_EQ(a < b, c.expected < 0);
  EXPECT_EQ(a <= b, c.expected <= 0);
  EXPECT_EQ(a > b, c.expected > 0);
  EXPECT_EQ(a >= b, c.expected >= 0);
  EXPECT_EQ(a == b, c.expected == 0);
  EXPECT_EQ(a != b, c.expected != 0);
  EXPECT_EQ(a.Equals(b), c.expected == 0);
}

// Among negative numbers the larger magnitude is the smaller value, so -100 comes before -99
// although 100 comes after 99. The pair around 2^64 differs in the number of limbs, and 2^128
// against itself has to compare limbs that are equal throughout.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BigIntCompare,
    testing::Values(CompareCase{"0", "0", 0}, CompareCase{"-0", "0", 0}, CompareCase{"0", "5", -1},
                    CompareCase{"0", "-5", 1}, CompareCase{"-5", "3", -1},
                    CompareCase{"100", "99", 1}, CompareCase{"-100", "-99", -1},
                    CompareCase{"123", "124", -1}, CompareCase{"-123", "-124", 1},
                    CompareCase{"18446744073709551616", "18446744073709551615", 1},
                    CompareCase{"-18446744073709551616", "-18446744073709551615", -1},
                    CompareCase{"340282366920938463463374607431768211456",
                                "340282366920938463463374607431768211456", 0}));

TEST(BigIntTest, ComparesWithPlainIntegers) {
  BigInt money = 1500;
  EXPECT_TRUE(money >= 1000);
  EXPECT_TRUE(money < 2000L);
  // Has the plain integer on the left, where a member operator of BigInt could not be chosen by
  // converting the literal.
  EXPECT_TRUE(0 < money);
  EXPECT_TRUE(money == 1500);
}

// One row of operands and result, shared by the addition, subtraction and multiplication tables.
// The result must be in canonical form, since it is compared as text.
struct ArithCase {
  const char* a;
  const char* b;
  const char* result;
  friend void PrintTo(const ArithCase& c, std::ostream* os) { *os << c.a << ", " << c.b; }
};

class BigIntAdd : public testing::TestWithParam<ArithCase> {};
TEST_P(BigIntAdd, SumsExactly) {
  const ArithCase& c = GetParam();
  EXPECT_EQ((B(c.a) + B(c.b)).ToString(), c.result);
  EXPECT_EQ((B(c.b) + B(c.a)).ToString(), c.result);
}
// Adding 1 to 2^64 - 1 carries into a new limb, and adding 1 to -2^64 drops one, because the
// magnitudes are subtracted when the signs differ. The row of nines carries through several limbs
// or decimal places, whichever way it is computed.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BigIntAdd,
    testing::Values(ArithCase{"99", "1", "100"}, ArithCase{"-5", "3", "-2"},
                    ArithCase{"0", "-7", "-7"}, ArithCase{"-0", "0", "0"},
                    ArithCase{"5", "-5", "0"},
                    ArithCase{"18446744073709551615", "1", "18446744073709551616"},
                    ArithCase{"-18446744073709551616", "1", "-18446744073709551615"},
                    ArithCase{
                        "999999999999999999999999999999999999999999999999999999999999999999", "1",
                        "1000000000000000000000000000000000000000000000000000000000000000000"}));

class BigIntSub : public testing::TestWithParam<ArithCase> {};
TEST_P(BigIntSub, SubtractsExactly) {
  const ArithCase& c = GetParam();
  BigInt d = B(c.a) - B(c.b);
  EXPECT_EQ(d.ToString(), c.result);
  // Swapping the operands negates the difference. For 10 - 10 this also requires that negating
  // zero gives plain zero.
  EXPECT_EQ((B(c.b) - B(c.a)), -d);
}
// Taking 1 from 2^128 borrows through two zero limbs and leaves a number one limb shorter. In 3 -
// 5 the smaller magnitude comes first, so the subtraction has to be turned round and the sign set
// to minus.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BigIntSub,
    testing::Values(ArithCase{"10", "10", "0"}, ArithCase{"1000", "999", "1"},
                    ArithCase{"3", "5", "-2"}, ArithCase{"0", "7", "-7"}, ArithCase{"7", "0", "7"},
                    ArithCase{"-3", "-5", "2"}, ArithCase{"-3", "5", "-8"},
                    ArithCase{"18446744073709551616", "1", "18446744073709551615"},
                    ArithCase{"340282366920938463463374607431768211456", "1",
                              "340282366920938463463374607431768211455"}));

// Results are trimmed of high zero limbs, down to none for zero. DigitCount follows the value and
// not the printed text: zero prints as one character yet reports 0 digits.
TEST(BigIntTest, DifferenceOfEqualValuesHasNoDigits) {
  BigInt z = B("10") - B("10");
  EXPECT_TRUE(z.IsZero());
  EXPECT_EQ(z.DigitCount(), 0);
  EXPECT_EQ(z.LimbCount(), 0u);
  EXPECT_EQ((B("1000") - B("999")).DigitCount(), 1);
  EXPECT_EQ((B("99") + B("1")).DigitCount(), 3);
}

class BigIntMul : public testing::TestWithParam<ArithCase> {};
TEST_P(BigIntMul, MultipliesWithTheProductSign) {
  const ArithCase& c = GetParam();
  BigInt p = B(c.a) * B(c.b);
  EXPECT_EQ(p.ToString(), c.result);
  EXPECT_EQ(B(c.b) * B(c.a), p);
  // A zero factor wins over the sign rule, so 0 * -3 must not come out as a negative zero.
  if (p.IsZero()) {
    EXPECT_FALSE(p.IsNegative());
  }
}
// The square of 2^64 - 1 is 2^128 - 2^65 + 1, the largest product two single limbs can give, so it
// fills both halves of the double-width result.
INSTANTIATE_TEST_SUITE_P(Pairs, BigIntMul,
                         testing::Values(ArithCase{"123", "0", "0"}, ArithCase{"-4", "25", "-100"},
                                         ArithCase{"0", "-3", "0"}, ArithCase{"-0", "-3", "0"},
                                         ArithCase{"-6", "-7", "42"},
                                         ArithCase{"18446744073709551615", "18446744073709551615",
                                                   "340282366920938463426481119284349108225"},
                                         ArithCase{"-99999999999999999999", "99999999999999999999",
                                                   "-9999999999999999999800000000000000000001"}));

struct DivCase {
  const char* a;
  const char* d;
  const char* q;
  const char* r;
  friend void PrintTo(const DivCase& c, std::ostream* os) { *os << c.a << " / " << c.d; }
};

class BigIntDiv : public testing::TestWithParam<DivCase> {};
TEST_P(BigIntDiv, TruncatesTowardZeroAndKeepsTheDividendSign) {
  const DivCase& c = GetParam();
  BigInt a = B(c.a), d = B(c.d);
  EXPECT_EQ((a / d).ToString(), c.q);
  EXPECT_EQ((a % d).ToString(), c.r);
  BigInt r;
  EXPECT_EQ(BigInt::Divide(a, d, r).ToString(), c.q);
  EXPECT_EQ(r.ToString(), c.r);
  // Ties quotient and remainder together: for -7 / 2 this is -3 * 2 + -1 = -7. Rounding down
  // instead would give -4 and 1, which satisfies the same identity, so the separate checks above
  // are what fix the rounding.
  EXPECT_EQ(a / d * d + a % d, a);
}
// The remainder takes the sign of the dividend, so 7 / -2 leaves 1 and -7 / 2 leaves -1. With 5 /
// 10 the dividend is the smaller one and becomes the remainder unchanged. Dividing 2^128 by 2^64
// leaves a remainder of zero limbs that must be trimmed away.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BigIntDiv,
    testing::Values(
        DivCase{"7", "2", "3", "1"}, DivCase{"-7", "2", "-3", "-1"}, DivCase{"7", "-2", "-3", "1"},
        DivCase{"-7", "-2", "3", "-1"}, DivCase{"1000", "7", "142", "6"},
        DivCase{"5", "10", "0", "5"}, DivCase{"-5", "10", "0", "-5"}, DivCase{"0", "3", "0", "0"},
        DivCase{"-10", "5", "-2", "0"},
        DivCase{"340282366920938463463374607431768211456", "18446744073709551616",
                "18446744073709551616", "0"},
        DivCase{"1"
                "000000000000000000000000000000000000000000000000000000000000000000",
                "-7", "-142857142857142857142857142857142857142857142857142857142857142857", "1"}));

TEST(BigIntTest, DivisionByZeroFails) {
  EXPECT_THROW(B("5") / BigInt::Zero, BigInt::DivideByZeroError);
  // A divisor written as -0 parses to plain zero and is refused like any other zero, also by the
  // remainder operator.
  EXPECT_THROW(B("5") % B("-0"), BigInt::DivideByZeroError);
  EXPECT_THROW(BigInt::Zero / BigInt::Zero, BigInt::DivideByZeroError);
  BigInt r;
  EXPECT_THROW(BigInt::Divide(B("1" + Repeat('0', 300)), BigInt(), r), BigInt::DivideByZeroError);
}

// Divisors and dividends built limb by limb so that the rare corrections of the long division
// run: a quotient-digit estimate of all ones, and an estimate one too large that is added back.
TEST(BigIntTest, LongDivisionCorrectsItsQuotientEstimates) {
  const BigInt limb = BigInt::Parse("18446744073709551616");  // 2^64
  const BigInt top = BigInt::Parse("9223372036854775808");    // 2^63
  const BigInt max = limb - 1;
  // Here q is the expected quotient, and zero in it means that none is stated, so that check is
  // skipped for the case.
  struct Case {
    BigInt a, d, q;
  };
  std::vector<Case> cases;
  // Estimate from the top limbs is 2^63 + 5, but the low divisor limb makes it one too large.
  BigInt d1 = top * limb * limb + max;
  // This equals (2^63 + 5) * 2^191, and 2^191 is the divisor without its low limb. Multiplying the
  // full divisor by 2^63 + 5 therefore overshoots by (2^63 + 5) * (2^64 - 1), less than one
  // divisor, and the true quotient is 2^63 + 4.
  BigInt a1 = (top / 2 + 2) * limb * limb * limb + top * limb * limb;
  cases.push_back({a1, d1, top + 4});
  // Top limb of the running remainder equals the divisor's top limb.
  BigInt d2 = top * limb * limb + max * limb + max;
  // Here the dividend is 2^255 and the divisor 2^191 + 2^128 - 1, which gives a quotient of 2^64 -
  // 2 and a remainder of 2^129 + 2^64 - 2.
  BigInt a2 = top * limb * limb * limb;
  cases.push_back({a2, d2, BigInt()});
  for (const Case& c : cases) {
    BigInt r;
    BigInt q = BigInt::Divide(c.a, c.d, r);
    if (!c.q.IsZero()) {
      EXPECT_EQ(q, c.q);
    }
    // Together with the range check on the remainder this admits a single quotient, so the case
    // without a stated one is still fully checked.
    EXPECT_EQ(q * c.d + r, c.a);
    EXPECT_TRUE(r >= 0 && r < c.d) << r;
    BigInt nr;
    // Truncation is symmetric: negating the dividend negates both quotient and remainder and
    // changes neither magnitude.
    EXPECT_EQ(BigInt::Divide(-c.a, c.d, nr), -q);
    EXPECT_EQ(nr, -r);
  }
}

TEST(BigIntTest, DivideMayStoreTheRemainderIntoAnOperand) {
  BigInt a = 1000, d = 7;
  // 1000 = 142 * 7 + 6. The remainder overwrites the dividend here and the divisor in the second
  // call, so Divide must not store it while it still needs to read that operand.
  BigInt q = BigInt::Divide(a, d, a);
  EXPECT_EQ(q, 142);
  EXPECT_EQ(a, 6);
  BigInt q2 = BigInt::Divide(BigInt(50), d, d);
  EXPECT_EQ(q2, 7);
  EXPECT_EQ(d, 1);
}

TEST(BigIntTest, OperationsLeaveTheirOperandsUnchanged) {
  const std::string as = "-" + Repeat('7', 90), bs = Repeat('3', 45);
  BigInt a = BigInt::Parse(as), b = BigInt::Parse(bs);
  BigInt results[] = {a + b, a - b, a * b, a / b, a % b, -a, BigInt::Abs(a), BigInt::Pow(b, 3)};
  (void)results;
  EXPECT_EQ(a.ToString(), as);
  EXPECT_EQ(b.ToString(), bs);
  // Compound assignment works on a copy, so a write that reached storage shared with the original
  // would show up in its text. The three steps build (a + b) * b - 1, which is compared with the
  // same expression made from the binary operators.
  BigInt c = a;
  c += b;
  c *= b;
  c -= 1;
  EXPECT_EQ(a.ToString(), as);
  EXPECT_EQ(c, (a + b) * b - 1);
}

struct PowCase {
  const char* x;
  uint32_t n;
  const char* result;
  friend void PrintTo(const PowCase& c, std::ostream* os) { *os << c.x << " ^ " << c.n; }
};
class BigIntPow : public testing::TestWithParam<PowCase> {};
TEST_P(BigIntPow, RaisesToThePower) {
  const PowCase& c = GetParam();
  EXPECT_EQ(BigInt::Pow(B(c.x), c.n).ToString(), c.result);
}
// Any base to the power 0 is 1, including 0 itself. A negative base keeps its sign for the odd
// exponent 3 and loses it for 4.
INSTANTIATE_TEST_SUITE_P(
    Powers, BigIntPow,
    testing::Values(PowCase{"2", 10, "1024"}, PowCase{"0", 0, "1"}, PowCase{"-5", 0, "1"},
                    PowCase{"123456789", 0, "1"}, PowCase{"0", 5, "0"}, PowCase{"-2", 3, "-8"},
                    PowCase{"-2", 4, "16"}, PowCase{"1", 100000, "1"},
                    PowCase{"10", 66,
                            "1000000000000000000000000000000000000000000000000"
                            "000000000000000000"},
                    PowCase{"2", 128, "340282366920938463463374607431768211456"}));

// The fraction lhs / rhs is expected within float tolerance, computed from a limited number of
// digits, so expected may differ from the exact quotient on purpose.
struct PercentCase {
  const char* lhs;
  const char* rhs;
  int precision;
  float expected;
  friend void PrintTo(const PercentCase& c, std::ostream* os) {
    *os << c.lhs << " of " << c.rhs << " at " << c.precision;
  }
};
class BigIntPercentage : public testing::TestWithParam<PercentCase> {};
TEST_P(BigIntPercentage, ComputesTheFractionFromLeadingDigits) {
  const PercentCase& c = GetParam();
  EXPECT_FLOAT_EQ(BigInt::GetPercentage(B(c.lhs), B(c.rhs), c.precision), c.expected);
}
// A digit of lhs has the exponent rhs length minus lhs length plus its index. For 25 of 1000 at
// precision 1 the 2 has exponent 2 and is kept as the first digit, giving 0.02, while the 5 has
// exponent 3 and is dropped. Results above 1 are capped, as 300 of 200 shows, and 0 of 0 counts as
// 0.
INSTANTIATE_TEST_SUITE_P(
    Fractions, BigIntPercentage,
    testing::Values(PercentCase{"50", "200", 4, 0.25f}, PercentCase{"1", "3", 4, 1.0f / 3.0f},
                    PercentCase{"300", "200", 4, 1.0f}, PercentCase{"200", "200", 4, 1.0f},
                    PercentCase{"0", "0", 4, 0.0f}, PercentCase{"0", "7", 4, 0.0f},
                    // Only the first precision + 1 digits of rhs count: 1/1.2345 (not 1/1.23456).
                    PercentCase{"100000", "123456", 4, 1.0f / 1.2345f},
                    // m's digits stop after exponent `precision`: 1.2345 / 2, not 1.23456 / 2.
                    PercentCase{"123456", "200000", 4, 1.2345f / 2.0f},
                    // The first digit of m is taken even past the precision.
                    PercentCase{"1", "1000000", 4, 0.000001f},
                    PercentCase{"1", "1000000", 2, 0.000001f}, PercentCase{"5", "10", 0, 0.5f},
                    PercentCase{"25", "1000", 1, 0.02f}));

// Contrast with 0 of 0 in the table above, which gives 0: a zero total is an error when the part
// is not zero.
TEST(BigIntTest, PercentageOfAZeroTotalFails) {
  EXPECT_THROW(BigInt::GetPercentage(5, 0), BigInt::DivideByZeroError);
}

TEST(BigIntTest, PercentageOfHugeValuesStaysAProperFraction) {
  // 10^300 is far beyond the range of float, so converting both numbers first would give infinity
  // divided by infinity. Working from leading digits avoids that.
  BigInt total = BigInt::Pow(10, 300) * 4;
  float p = BigInt::GetPercentage(BigInt::Pow(10, 300), total);
  EXPECT_FLOAT_EQ(p, 0.25f);
}

struct FirstDigitsCase {
  const char* value;
  int n;
  int expected;
  friend void PrintTo(const FirstDigitsCase& c, std::ostream* os) { *os << c.value << ", " << c.n; }
};
class BigIntFirstDigits : public testing::TestWithParam<FirstDigitsCase> {};
TEST_P(BigIntFirstDigits, ReadsTheLeadingDigits) {
  const FirstDigitsCase& c = GetParam();
  EXPECT_EQ(B(c.value).GetFirstNDigits(c.n), c.expected);
}
// The sign is kept, so two digits of -98765 give -98. A count of zero or less still yields one
// digit, and a count beyond the length yields the whole value.
INSTANTIATE_TEST_SUITE_P(
    Values, BigIntFirstDigits,
    testing::Values(FirstDigitsCase{"0", 3, 0}, FirstDigitsCase{"12345", 3, 123},
                    FirstDigitsCase{"12345", 9, 12345}, FirstDigitsCase{"-98765", 2, -98},
                    FirstDigitsCase{"98765", 0, 9}, FirstDigitsCase{"98765", -4, 9},
                    FirstDigitsCase{"7", 5, 7},
                    FirstDigitsCase{"31415926535897932384626433832795028841971", 4, 3141}));

TEST(BigIntTest, HashAgreesWithEquality) {
  // The same value reached through different paths, some through the heap.
  BigInt big = BigInt::Pow(10, 200);
  // Both operands are about two hundred digits long, but the quotient is 10^10 and fits in one
  // limb. Equality and hash must depend on the value and not on where its limbs are stored.
  BigInt viaHeap = big / BigInt::Pow(10, 190);
  BigInt direct = B("10000000000");
  EXPECT_EQ(viaHeap, direct);
  EXPECT_EQ(viaHeap.GetHashCode(), direct.GetHashCode());
  EXPECT_EQ(std::hash<BigInt>()(B("-0")), std::hash<BigInt>()(BigInt::Zero));
  std::unordered_set<BigInt> set{B("1"), B("-1"), B("1" + Repeat('0', 40)), viaHeap};
  EXPECT_EQ(set.count(direct), 1u);
  EXPECT_EQ(set.count(B("2")), 0u);
  // The sign takes part in the hash. Unequal values may share a hash in general; this pair is
  // checked because negated amounts would otherwise collide systematically.
  EXPECT_NE(B("5").GetHashCode(), B("-5").GetHashCode());
}

// A 70-digit value takes 4 limbs and the product of two such values takes 8, so the inline buffer
// has to hold at least that many. Shrinking it would make this test fail before any result became
// wrong.
TEST(BigIntTest, ArithmeticOnSeventyDigitValuesStaysInline) {
  const BigInt a = B("9" + Repeat('8', 69));
  const BigInt b = B("-7" + Repeat('3', 69));
  EXPECT_TRUE(HeldInline(a));
  for (const BigInt& v : {a + b, a - b, a * b, a / b, a % b, a * a, b * b, -a, BigInt::Abs(b)}) {
    EXPECT_TRUE(HeldInline(v)) << v;
  }
  BigInt copy = a;
  copy = b;
  EXPECT_TRUE(HeldInline(copy));
}

TEST(BigIntTest, ValuesBeyondTheInlineBufferCopyMoveAndAssign) {
  const std::string hugeText = "-1" + Repeat('2', 299);
  BigInt huge = BigInt::Parse(hugeText);
  // A precondition for the rest of the test: if the inline buffer grew enough to hold 300 digits,
  // the copies and moves below would no longer exercise heap storage.
  EXPECT_FALSE(HeldInline(huge));
  BigInt copy = huge;
  EXPECT_EQ(copy.ToString(), hugeText);
  BigInt moved = std::move(copy);
  EXPECT_EQ(moved.ToString(), hugeText);
  EXPECT_TRUE(copy.IsZero());  // NOLINT: a moved-from value is zero
  BigInt small = 5;
  // Grows a value from inline to heap storage; the assignment after it puts a small value into an
  // object that has just held a large one.
  small = huge;
  EXPECT_EQ(small, huge);
  small = BigInt(6);
  EXPECT_EQ(small, 6);
  BigInt& alias = moved;
  moved = alias;  // self-assignment keeps the value
  EXPECT_EQ(moved.ToString(), hugeText);
  BigInt shrunk = huge / BigInt::Pow(10, 290);  // ten digits, computed on the heap
  // A copy is sized by the value and not by the storage of its source, so ten digits end up inline
  // again.
  BigInt again = shrunk;
  EXPECT_EQ(again.ToString(), "-1222222222");
  EXPECT_TRUE(HeldInline(again));
}

TEST(BigIntTest, TextConversionsAgree) {
  // 10^19 is the largest power of ten that fits in a 64-bit limb, so the 19 nines and 10^19 stand
  // on both sides of a change in digit count within one limb.
  for (const std::string& s : {std::string("0"), std::string("-1"), std::string("123"),
                               "-" + Repeat('9', 19), "1" + Repeat('0', 19), Repeat('4', 200)}) {
    BigInt v = BigInt::Parse(s);
    EXPECT_EQ(v.ToString(), s);
    std::ostringstream os;
    os << v;
    EXPECT_EQ(os.str(), s);
    std::string appended = "x=";
    v.AppendTo(appended);
    EXPECT_EQ(appended, "x=" + s);
    EXPECT_EQ(v.DigitCount(),
              static_cast<int>(s.size()) - (s[0] == '-' ? 1 : 0) - (s == "0" ? 1 : 0));
    // Sized to the text exactly, which shows that ToChars writes no terminator. With one byte less
    // it has to report value_too_large, and for a one-digit text that leaves an empty range.
    std::vector<char> buf(s.size());
    auto ok = v.ToChars(buf.data(), buf.data() + buf.size());
    EXPECT_EQ(ok.ec, std::errc());
    EXPECT_EQ(std::string(buf.data(), ok.ptr), s);
    auto small = v.ToChars(buf.data(), buf.data() + buf.size() - 1);
    EXPECT_EQ(small.ec, std::errc::value_too_large);
  }
}

}  // namespace
