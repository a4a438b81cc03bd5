#pragma once
// AdInfo: what comes with every ad event but the failures: the ad's placement and, for a
// reward reported by the mediation network, the network's reward name and amount.
#include <optional>
#include <string>

struct AdInfo {
  std::string placement;
  bool hasRewardInfo = false;
  std::optional<std::string> reward;  // nothing unless hasRewardInfo
  int amount = 0;                     // 0 unless hasRewardInfo

  AdInfo() = default;
  explicit AdInfo(std::string placementName) : placement(std::move(placementName)) {}
  AdInfo(std::string placementName, std::string rewardName, int rewardAmount)
      : placement(std::move(placementName)),
        hasRewardInfo(true),
        reward(std::move(rewardName)),
        amount(rewardAmount) {}
};
