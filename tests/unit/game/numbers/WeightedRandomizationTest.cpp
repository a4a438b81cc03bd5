/*
 * Checks weighted random choice and its reversed form, which favours light items, by drawing many
 * times and comparing how often each item comes up. Items builds a list, Histogram draws from it
 * with a source made from a fixed seed, and the counts are then held against exact values, a band
 * of five standard deviations or a chi-square limit. The reversed choice also leaves its computed
 * weights in the items, so some tests read those after the draws. Edge cases cover empty lists,
 * totals of zero, negative weights and sums too large for an int.
 */
#include "game/numbers/WeightedRandomization.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

struct Item : IWeighted {
  explicit Item(int w) : weight(w) {}
  int GetWeight() const override { return weight; }
  int weight;
};

// A record that is not an IWeighted but has the same members works too.
struct PlainItem {
  // ChooseReverse stores its result into ReverseWeight by name, so a record needs that member to
  // be writable as well as a GetWeight it can call.
  int weight = 0;
  int ReverseWeight = 0;
  int GetWeight() const { return weight; }
};

std::vector<Item> Items(std::initializer_list<int> weights) {
  std::vector<Item> v;
  for (int w : weights) v.emplace_back(w);
  return v;
}

// Counts how often each index is chosen in n draws from a seeded source.
template <class F>
std::vector<int> Histogram(std::vector<Item>& items, int n, uint64_t seed, F choose) {
  // A new source for each histogram makes the counts repeatable, so the statistical limits in the
  // tests cannot pass on one run and fail on the next.
  engine::Random random(seed);
  std::vector<int> counts(items.size());
  for (int i = 0; i < n; ++i) {
    Item* chosen = choose(items, random);
    EXPECT_NE(chosen, nullptr);
    // EXPECT_NE does not stop the function, so this return keeps a null pointer out of the
    // subtraction below.
    if (!chosen) return counts;
    // The choice points into the list's own storage, so subtracting the start of the list gives
    // the index.
    ++counts[static_cast<size_t>(chosen - items.data())];
  }
  return counts;
}

// Pearson's chi-square statistic of the counts against the expected probabilities (only the
// cells that have a non-zero probability count).
double ChiSquare(const std::vector<int>& counts, const std::vector<double>& p, int n) {
  double chi = 0;
  for (size_t i = 0; i < counts.size(); ++i) {
    // A cell with probability 0 would divide by zero here, so the tests check separately that its
    // count is 0.
    if (p[i] == 0) continue;
    double e = p[i] * n;
    chi += (counts[i] - e) * (counts[i] - e) / e;
  }
  return chi;
}

auto kChoose = [](std::vector<Item>& v, engine::Random& r) {
  return WeightedRandomization::Choose(v, r);
};
auto kChooseReverse = [](std::vector<Item>& v, engine::Random& r) {
  return WeightedRandomization::ChooseReverse(v, r);
};

TEST(WeightedRandomizationTest, AnEmptyListGivesNone) {
  std::vector<Item> empty;
  EXPECT_EQ(WeightedRandomization::Choose(empty), nullptr);
  EXPECT_EQ(WeightedRandomization::ChooseReverse(empty), nullptr);
}

TEST(WeightedRandomizationTest, ASingleItemIsReturnedByBothChoices) {
  for (int w : {0, 1, 50}) {
    auto items = Items({w});
    EXPECT_EQ(WeightedRandomization::Choose(items), &items[0]);
    EXPECT_EQ(WeightedRandomization::ChooseReverse(items), &items[0]);
    // The reverse weight is the largest weight minus the item's own, here 50 - 50 = 0, and the
    // item is still returned although the total is 0.
    EXPECT_EQ(items[0].ReverseWeight, 0);
  }
}

TEST(WeightedRandomizationTest, AllZeroWeightsGiveTheFirstItem) {
  auto items = Items({0, 0, 0});
  auto counts = Histogram(items, 300, 1, kChoose);
  EXPECT_EQ(counts, (std::vector<int>{300, 0, 0}));
}

TEST(WeightedRandomizationTest, WeightsOneAndThreeGiveAQuarterAndThreeQuarters) {
  auto items = Items({1, 3});
  const int n = 40000;
  auto counts = Histogram(items, n, 42, kChoose);
  // Five standard deviations of a binomial(40000, 1/4) around its mean.
  const double sigma = std::sqrt(n * 0.25 * 0.75);
  // Sigma is about 86.6, so the first count may lie roughly between 9567 and 10433.
  EXPECT_NEAR(counts[0], n / 4, 5 * sigma);
  EXPECT_NEAR(counts[1], 3 * n / 4, 5 * sigma);
}

TEST(WeightedRandomizationTest, ChoiceFollowsTheWeightsOfALongList) {
  auto items = Items({1, 2, 3, 4, 10, 0, 30, 50});
  const int n = 100000;
  auto counts = Histogram(items, n, 7, kChoose);
  EXPECT_EQ(counts[5], 0);  // weight 0 is never chosen
  std::vector<double> p;
  // The weights add up to 100, so dividing by 100 gives each probability.
  for (const Item& it : items) p.push_back(it.weight / 100.0);
  // 6 degrees of freedom: 22.46 is the 0.1% critical value.
  EXPECT_LT(ChiSquare(counts, p, n), 22.46);
}

TEST(WeightedRandomizationTest, ReverseChoiceNeverTakesTheHeaviestItem) {
  auto items = Items({5, 2, 2});
  const int n = 20000;
  // The largest weight is 5, so the reverse weights are 0, 3 and 3, and the two light items share
  // the draws equally.
  auto counts = Histogram(items, n, 99, kChooseReverse);
  EXPECT_EQ(counts[0], 0);
  const double sigma = std::sqrt(n * 0.25);
  EXPECT_NEAR(counts[1], n / 2, 5 * sigma);
  EXPECT_NEAR(counts[2], n / 2, 5 * sigma);
  EXPECT_EQ(items[0].ReverseWeight, 0);
  EXPECT_EQ(items[1].ReverseWeight, 3);
  EXPECT_EQ(items[2].ReverseWeight, 3);
}

TEST(WeightedRandomizationTest, ReverseChoiceFollowsTheReversedWeights) {
  auto items = Items({10, 0, 4, 7, 10, 1});
  const int n = 60000;
  auto counts = Histogram(items, n, 1234, kChooseReverse);
  // Reverse weights 0, 10, 6, 3, 0, 9 out of 28.
  std::vector<double> p = {0, 10 / 28.0, 6 / 28.0, 3 / 28.0, 0, 9 / 28.0};
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[4], 0);
  // 3 degrees of freedom: 16.27 is the 0.1% critical value.
  EXPECT_LT(ChiSquare(counts, p, n), 16.27);
}

TEST(WeightedRandomizationTest, ReverseChoiceOfEqualWeightsGivesTheFirstItem) {
  auto items = Items({4, 4, 4});
  // Each reverse weight is 4 - 4 = 0, which leads to the same first-item result as a list of zero
  // weights.
  auto counts = Histogram(items, 200, 3, kChooseReverse);
  EXPECT_EQ(counts, (std::vector<int>{200, 0, 0}));
}

TEST(WeightedRandomizationTest, NegativeWeightsOnlyCountDownFromZero) {
  // The largest weight is taken as at least 0, so a list of negative weights reverses around 0.
  auto items = Items({-3, -1});
  WeightedRandomization::ChooseReverse(items);
  EXPECT_EQ(items[0].ReverseWeight, 3);
  EXPECT_EQ(items[1].ReverseWeight, 1);
}

TEST(WeightedRandomizationTest, WeightsSummingPastTheIntRangeStillChooseFairly) {
  // Twice INT_MAX does not fit in an int, so the total has to be kept in a wider type for the
  // halves to come out even.
  auto items = Items({INT_MAX, INT_MAX, 0});
  const int n = 20000;
  auto counts = Histogram(items, n, 11, kChoose);
  EXPECT_EQ(counts[2], 0);
  EXPECT_NEAR(counts[0], n / 2, 5 * std::sqrt(n * 0.25));
}

TEST(WeightedRandomizationTest, TheSameSeedGivesTheSameChoices) {
  auto items = Items({3, 1, 4, 1, 5, 9, 2, 6});
  auto a = Histogram(items, 1000, 2024, kChoose);
  auto b = Histogram(items, 1000, 2024, kChoose);
  EXPECT_EQ(a, b);
  // Equal histograms only prove equal totals, so two sources with one seed are also compared draw
  // by draw.
  engine::Random r1(8), r2(8);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(WeightedRandomization::Choose(items, r1), WeightedRandomization::Choose(items, r2));
  }
}

TEST(WeightedRandomizationTest, AcceptsRecordsWithTheSameMembersAndConstLists) {
  std::vector<PlainItem> items(3);
  items[0].weight = 0;
  items[1].weight = 5;
  items[2].weight = 0;
  engine::Random random(1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(WeightedRandomization::Choose(items, random), &items[1]);
  // The reverse weights are 5, 0 and 5, so the middle item cannot be drawn.
  EXPECT_NE(WeightedRandomization::ChooseReverse(items, random), &items[1]);
  EXPECT_EQ(items[0].ReverseWeight, 5);
  const std::vector<PlainItem>& view = items;
  const PlainItem* c = WeightedRandomization::Choose(view, random);
  EXPECT_EQ(c, &items[1]);
}

}  // namespace
