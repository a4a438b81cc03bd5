#pragma once
// The interstitial bonus table ("Data/InstertialRewards"): after an interstitial ad the game
// offers either a lottery of six slots (ids 1..6 name the slots; one list while the income
// booster runs, one otherwise) or a choice of three rewards (gems, spins, coins, in that order).
#include <vector>

#include "game/config/Reward.h"

class JsonIn;

struct InstertialRewards {
  static constexpr const char* ResourcePath = "Data/InstertialRewards";

  std::vector<InstertialReward> rewardsX2Unactive;
  std::vector<InstertialReward> rewardsX2Active;
  std::vector<InstertialReward> rewardsForChoose;

  void ReadJson(const JsonIn& in);
};
