#pragma once
// The tap challenge table ("Data/TapChallenge"): a short race to tap creatures a target number
// of times. `isActive` also decides which merge-bonus upgrade a planet uses.
#include "game/config/Reward.h"

class JsonIn;

struct TapChallenge {
  static constexpr const char* ResourcePath = "Data/TapChallenge";

  bool isActive = false;
  int duration = 0;
  int baseClickCount = 0;
  int additionalTime = 0;
  int victoryDurationIncrease = 0;
  int lostDurationDecrease = 0;
  int maxClickAmount = 0;
  int rewardMultiplyRate = 0;
  Reward reward;

  void ReadJson(const JsonIn& in);
};
