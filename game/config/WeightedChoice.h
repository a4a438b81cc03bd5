#pragma once
// Weighted random choice over the chest, slot and interstitial-reward lists. An item type has
// `int GetWeight() const` and an `int ReverseWeight` member.
//
// Choose: a larger weight is more likely; weight 0 is never chosen unless every weight is 0, and
// then the first item is. ChooseReverse: the weights are turned around (largest weight minus the
// item's, stored in ReverseWeight), so the rare items come up most. Both return the index of the
// chosen item, or -1 for an empty list.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/io/Random.h"

namespace weighted {

inline int PickIndex(const std::vector<int64_t>& weights, engine::Random& random) {
  if (weights.empty()) return -1;
  int64_t total = 0;
  for (int64_t w : weights) total += std::max<int64_t>(w, 0);
  if (total <= 0) return 0;
  int64_t r = static_cast<int64_t>(random.NextU64() % static_cast<uint64_t>(total));
  int64_t sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    int64_t w = std::max<int64_t>(weights[i], 0);
    if (r >= sum && r < sum + w) return static_cast<int>(i);
    sum += w;
  }
  return 0;
}

template <class T>
int Choose(const std::vector<T>& list, engine::Random& random) {
  std::vector<int64_t> weights;
  weights.reserve(list.size());
  for (const T& item : list) weights.push_back(item.GetWeight());
  return PickIndex(weights, random);
}

template <class T>
int ChooseReverse(std::vector<T>& list, engine::Random& random) {
  if (list.empty()) return -1;
  int max = 0;
  for (const T& item : list) max = std::max(max, item.GetWeight());
  std::vector<int64_t> weights;
  weights.reserve(list.size());
  for (T& item : list) {
    item.ReverseWeight = max - item.GetWeight();
    weights.push_back(item.ReverseWeight);
  }
  return PickIndex(weights, random);
}

}  // namespace weighted
