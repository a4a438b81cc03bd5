#pragma once
// WeightedRandomization: picks an item of a weighted list, as the chests, the slot machine and
// the interstitial rewards do.
//
// Choose: an item's chance is its weight over the sum of the weights, so weight 0 is never
// picked unless every weight is 0 (then the first item is). ChooseReverse: a larger weight
// means less likely; each item's ReverseWeight becomes (largest weight - its weight) and the
// choice runs on those, so the items with the largest weight are never picked unless all
// weights are equal (then the first item is). Both return a pointer into the list, or nullptr
// for an empty list.
//
// The draw comes from the game's shared random source unless the caller passes another one
// (tests pass a seeded one).
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/io/Random.h"
#include "game/numbers/IWeighted.h"

template <class T>
concept Weighted = requires(const T& item) {
  { item.GetWeight() } -> std::convertible_to<int>;
};

template <class T>
concept ReverseWeighted = Weighted<T> && requires(T& item, int v) {
  item.ReverseWeight = v;
  { item.ReverseWeight } -> std::convertible_to<int>;
};

class WeightedRandomization {
 public:
  template <Weighted T>
  static T* Choose(std::span<T> list, engine::Random& random = engine::Random::Shared()) {
    return Pick(list, random, [](const T& item) { return static_cast<int>(item.GetWeight()); });
  }
  template <Weighted T>
  static T* Choose(std::vector<T>& list, engine::Random& random = engine::Random::Shared()) {
    return Choose(std::span<T>(list), random);
  }
  template <Weighted T>
  static const T* Choose(const std::vector<T>& list,
                         engine::Random& random = engine::Random::Shared()) {
    return Choose(std::span<const T>(list), random);
  }

  template <ReverseWeighted T>
  static T* ChooseReverse(std::span<T> list, engine::Random& random = engine::Random::Shared()) {
    if (list.empty()) return nullptr;
    int64_t most = 0;
    for (const T& item : list) most = std::max<int64_t>(most, item.GetWeight());
    for (T& item : list) {
      // Saturated, so that absurd negative weights cannot overflow the int.
      item.ReverseWeight = static_cast<int>(std::clamp<int64_t>(most - item.GetWeight(),
                                                                std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max()));
    }
    return Pick(list, random, [](const T& item) { return static_cast<int>(item.ReverseWeight); });
  }
  template <ReverseWeighted T>
  static T* ChooseReverse(std::vector<T>& list, engine::Random& random = engine::Random::Shared()) {
    return ChooseReverse(std::span<T>(list), random);
  }

  // Uniform integer in [0, n) for n > 0, and 0 otherwise.
  static int64_t Below(int64_t n, engine::Random& random);

 private:
  template <class T, class W>
  static T* Pick(std::span<T> list, engine::Random& random, W weightOf) {
    if (list.empty()) return nullptr;
    // Summed in 64 bits: a table's weights may add up to more than an int holds.
    int64_t total = 0;
    for (const T& item : list) total += weightOf(item);
    const int64_t r = Below(total, random);
    int64_t s = 0;
    for (T& item : list) {
      const int64_t w = weightOf(item);
      if (r >= s && r < s + w) return &item;
      s += w;
    }
    return &list.front();
  }
};
