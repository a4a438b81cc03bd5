/*
 * Checks the number helpers of the game: shortened money amounts, durations, cached number texts,
 * clamping and planar distance. Tables hold the edge values by hand, while money amounts and
 * cached texts are also compared over whole ranges with a second, independent way to get the text.
 * The expected strings are exact, down to leading and trailing spaces. The tests keep no state
 * between them, and the random amounts come from a fixed seed.
 */
#include "game/numbers/NUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <random>
#include <string>

#include "engine/scene/Math.h"
#include "game/numbers/MathExtension.h"
#include "game/numbers/StringsCache.h"
#include "game/numbers/Utils.h"

namespace {

// The text has n + 1 digits, so PowerOfTen(66) is the first amount with 67 digits.
std::string PowerOfTen(int n) {
  return "1" + std::string(static_cast<size_t>(n), '0');
}

struct MoneyCase {
  std::string value;
  std::string text;
  friend void PrintTo(const MoneyCase& c, std::ostream* os) {
    *os << c.value.substr(0, 30) << (c.value.size() > 30 ? "..." : "");
  }
};

class FormatMoney : public testing::TestWithParam<MoneyCase> {};

TEST_P(FormatMoney, ShortensToASuffixedAmount) {
  EXPECT_EQ(NUtils::FormatMoney(BigInt::Parse(GetParam().value)), GetParam().text);
}

// Amounts are cut and not rounded, so 999999 stays 999.9K instead of becoming 1M. A tenth of zero
// is left out, which is why 1050 and 1099 both give 1K. Negative amounts are printed in full
// whatever their size, and amounts from 10^66 up have no suffix.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FormatMoney,
    testing::Values(
        MoneyCase{"0", "0"}, MoneyCase{"7", "7"}, MoneyCase{"999", "999"}, MoneyCase{"1000", "1K"},
        MoneyCase{"1050", "1K"}, MoneyCase{"1099", "1K"}, MoneyCase{"1100", "1.1K"},
        MoneyCase{"1234", "1.2K"}, MoneyCase{"10500", "10.5K"}, MoneyCase{"999999", "999.9K"},
        MoneyCase{"1000000", "1M"}, MoneyCase{"35000000", "35M"}, MoneyCase{"1999999999", "1.9B"},
        MoneyCase{PowerOfTen(12), "1T"}, MoneyCase{PowerOfTen(15), "1aa"},
        MoneyCase{"71" + std::string(14, '0'), "7.1aa"}, MoneyCase{std::string(66, '9'), "999.9aq"},
        MoneyCase{PowerOfTen(63), "1aq"}, MoneyCase{PowerOfTen(66), "Inf."},
        MoneyCase{PowerOfTen(200), "Inf."}, MoneyCase{"-5000", "-5000"}, MoneyCase{"-1", "-1"},
        MoneyCase{"-" + PowerOfTen(80), "-" + PowerOfTen(80)}));

// Every suffix from its first amount to just below the next one, against a formatter that
// works on the decimal text alone.
TEST(FormatMoneyTest, AgreesWithTheDigitsOfTheAmountAtEveryScale) {
  const char* letters[] = {"K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag",
                           "ah", "ai", "aj", "ak", "al", "am", "an", "ao", "ap", "aq"};
  // Cuts the text so that one digit after the decimal point remains. For 10500 the size is 5 and k
  // is 0, so q starts as 105; its last digit moves behind the point and the result is 10.5K. At 66
  // digits k is 20, the last entry of letters, so the check for more than 66 also keeps the index
  // in range.
  auto reference = [&](const std::string& text) -> std::string {
    if (text[0] == '-' || text.size() < 4) return text;
    if (text.size() > 66) return "Inf.";
    const size_t k = (text.size() - 4) / 3;
    std::string q = text.substr(0, text.size() - (3 * k + 2));
    char last = q.back();
    q.pop_back();
    if (last != '0') q += std::string(".") + last;
    return q + letters[k];
  };
  std::mt19937_64 rng(5);
  for (int digits = 1; digits <= 70; ++digits) {
    for (int i = 0; i < 40; ++i) {
      std::string text(1, static_cast<char>('1' + rng() % 9));
      for (int d = 1; d < digits; ++d) {
        // The first three rounds fill the number with zeros, nines and zeros again behind a random
        // first digit, which hits the dropped tenth and the cut just below the next suffix. Later
        // rounds use random digits.
        text.push_back(i < 3 ? "090"[i] : static_cast<char>('0' + rng() % 10));
      }
      EXPECT_EQ(NUtils::FormatMoney(BigInt::Parse(text)), reference(text)) << text;
    }
  }
}

// Checks both sides of the upper limit: one below 10^66 still gets a suffix, and three digits
// further up the answer has not changed from Inf. to some other text.
TEST(FormatMoneyTest, NeverProducesTheLastSuffix) {
  EXPECT_EQ(NUtils::FormatMoney(BigInt::Parse(PowerOfTen(66)) - 1), "999.9aq");
  EXPECT_EQ(NUtils::FormatMoney(BigInt::Parse(PowerOfTen(69))), "Inf.");
}

struct TimeCase {
  int seconds;
  const char* text;
  friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.seconds << " s"; }
};

class FormatSecondsToTime : public testing::TestWithParam<TimeCase> {};

TEST_P(FormatSecondsToTime, ShowsHoursMinutesAndSeconds) {
  EXPECT_EQ(NUtils::FormatSecondsToTime(GetParam().seconds), GetParam().text);
}

// Without hours a space stands in their place and the seconds are shown even when 0. With hours,
// zero seconds are left out but the space after the minutes stays, as in 3600. INT_MAX is 24855
// whole days plus 11647 seconds, which leaves 3h 14m 7s.
INSTANTIATE_TEST_SUITE_P(Durations, FormatSecondsToTime,
                         testing::Values(TimeCase{0, " 0m 0s"}, TimeCase{59, " 0m 59s"},
                                         TimeCase{60, " 1m 0s"}, TimeCase{61, " 1m 1s"},
                                         TimeCase{3599, " 59m 59s"}, TimeCase{3600, "1h 0m "},
                                         TimeCase{3601, "1h 0m 1s"}, TimeCase{3661, "1h 1m 1s"},
                                         TimeCase{7260, "2h 1m "}, TimeCase{86399, "23h 59m 59s"},
                                         // Whole days are dropped.
                                         TimeCase{86400, " 0m 0s"}, TimeCase{90000, "1h 0m "},
                                         TimeCase{90061, "1h 1m 1s"},
                                         // A negative duration keeps its sign in each part.
                                         TimeCase{-59, " 0m -59s"}, TimeCase{-61, " -1m -1s"},
                                         TimeCase{INT_MAX, "3h 14m 7s"},
                                         TimeCase{INT_MIN, " -14m -8s"}));

TEST(StringsCacheTest, GivesTheDecimalTextInsideAndOutsideTheCache) {
  EXPECT_EQ(StringsCache::GetNumber(0), "0");
  EXPECT_EQ(StringsCache::GetNumber(7), "7");
  EXPECT_EQ(StringsCache::GetNumber(1499), "1499");
  EXPECT_EQ(StringsCache::GetNumber(1500), "1500");
  EXPECT_EQ(StringsCache::GetNumber(-1), "-1");
  EXPECT_EQ(StringsCache::GetNumber(INT_MIN), "-2147483648");
  // Runs from negative numbers to beyond 1500, so an index that is off by one at either end of a
  // cached range would give the text of a neighbour.
  for (int i = -20; i < 1600; ++i) EXPECT_EQ(StringsCache::GetNumber(i), std::to_string(i));
}

// The padding counts digits and not characters: -5 becomes -05 with the zero behind the sign,
// while -15 already has two digits. INT_MIN is included because its magnitude does not fit in an
// int.
TEST(StringsCacheTest, PadsToAtLeastTwoDigits) {
  EXPECT_EQ(StringsCache::GetNumberWithZero(0), "00");
  EXPECT_EQ(StringsCache::GetNumberWithZero(7), "07");
  EXPECT_EQ(StringsCache::GetNumberWithZero(9), "09");
  EXPECT_EQ(StringsCache::GetNumberWithZero(10), "10");
  EXPECT_EQ(StringsCache::GetNumberWithZero(123), "123");
  EXPECT_EQ(StringsCache::GetNumberWithZero(-5), "-05");
  EXPECT_EQ(StringsCache::GetNumberWithZero(-15), "-15");
  EXPECT_EQ(StringsCache::GetNumberWithZero(INT_MIN), "-2147483648");
}

TEST(MathExtensionTest, ClampKeepsBothBoundsInclusive) {
  EXPECT_EQ(MathExtension::Clamp(5, 0, 5), 5);
  EXPECT_EQ(MathExtension::Clamp(0, 0, 5), 0);
  EXPECT_EQ(MathExtension::Clamp(-1, 0, 5), 0);
  EXPECT_EQ(MathExtension::Clamp(6, 0, 5), 5);
  EXPECT_EQ(MathExtension::Clamp(3, 0, 5), 3);
  EXPECT_FLOAT_EQ(MathExtension::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(MathExtension::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
  // Clamp also has to work for BigInt, so it can rely on nothing but what int, float and BigInt
  // have in common, such as ordering.
  EXPECT_EQ(MathExtension::Clamp(BigInt(2000), BigInt(0), BigInt(1000)), 1000);
}

struct DistanceCase {
  engine::Vec3 a, b;
  float distance;
  bool closer;
  friend void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << "(" << c.a.x << "," << c.a.y << "," << c.a.z << ") (" << c.b.x << "," << c.b.y << ","
        << c.b.z << ") within " << c.distance;
  }
};

class CheckPlanarDistance : public testing::TestWithParam<DistanceCase> {};

// Each pair is tested in both orders, since the distance must not depend on which point comes
// first.
TEST_P(CheckPlanarDistance, ComparesTheDistanceInTheBoardPlane) {
  const DistanceCase& c = GetParam();
  EXPECT_EQ(Utils::CheckPlanarDistanceXY(c.a, c.b, c.distance), c.closer);
  EXPECT_EQ(Utils::CheckPlanarDistanceXY(c.b, c.a, c.distance), c.closer);
}

// The comparison is strict, so a distance equal to the limit is not closer, and two identical
// points are not within 0. The points (-1, -1) and (1, 1) are about 2.83 apart, which lies between
// the limits 2.8 and 2.9; their z values differ by 14 and would fail both if they counted.
INSTANTIATE_TEST_SUITE_P(
    Points, CheckPlanarDistance,
    testing::Values(DistanceCase{{0, 0, 0}, {1, 1, 0}, 2, true},
                    DistanceCase{{0, 0, 0}, {3, 4, 0}, 5, false},  // exactly 5 away: not closer
                    DistanceCase{{0, 0, 0}, {3, 4, 0}, 5.001f, true},
                    DistanceCase{{0, 0, 0}, {0, 0, 100}, 0.5f, true},  // z is ignored
                    DistanceCase{{-1, -1, 7}, {1, 1, -7}, 2.8f, false},
                    DistanceCase{{-1, -1, 7}, {1, 1, -7}, 2.9f, true},
                    DistanceCase{{2, 2, 0}, {2, 2, 0}, 0, false}));

TEST(CheckPlanarDistanceTest, TakesAnyPointWithXAndY) {
  EXPECT_TRUE(Utils::CheckPlanarDistanceXY(engine::Vec2{0, 0}, engine::Vec2{1, 0}, 1.5f));
  // A local type with double coordinates shows that the helper needs just members x and y, with no
  // engine type and no z.
  struct Point2 {
    double x, y;
  };
  EXPECT_TRUE(Utils::CheckPlanarDistanceXY(Point2{0, 0}, Point2{1, 0}, 1.5f));
  EXPECT_FALSE(Utils::CheckPlanarDistanceXY(Point2{0, 0}, Point2{2, 0}, 1.5f));
}

}  // namespace
