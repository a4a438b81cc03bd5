#pragma once
// The upgrades table ("Data/Upgrades"): per-planet upgrades, one entry per kind, each a list of
// steps. Step 0 is the starting level; step k is the k-th purchase and adds its `value`.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/config/IdIndex.h"
#include "game/config/Price.h"
#include "game/config/UpgradeType.h"
#include "game/numbers/BigInt.h"

class JsonIn;

struct UpgradeCondition {
  UpgradeType upgradeType = UpgradeType::BubbleTime;
  int upgradeLevel = 0;

  void ReadJson(const JsonIn& in);
};

// What a step's conditions are checked against: the player's global collection and the current
// planet's completed level (RealUpgradeIndex) of an upgrade kind.
struct UpgradeConditionContext {
  std::function<bool(int creatureId)> GlobalCollectionHas;
  std::function<int(UpgradeType type)> RealUpgradeIndex;
};

struct UpgradeStep {
  Price price;
  int value = 0;
  int unlockCreatureId = 0;  // 0 = none
  std::optional<UpgradeCondition> unlockUpgrade;
  int64_t duration = 0;  // seconds the step takes to complete

  void ReadJson(const JsonIn& in);
  // A copy of the price; a soft price is multiplied by the current planet's price factor.
  Price GetPrice(const BigInt& currentPlanetPricesFactorSoft) const;
  bool ConditionsOkay(const UpgradeConditionContext& context) const;
};

struct UpgradeData {
  UpgradeType upgradeType = UpgradeType::BubbleTime;
  std::vector<UpgradeStep> steps;
  int unlockCreatureId = 0;  // offered once this creature is in the planet's collection

  void ReadJson(const JsonIn& in);
  // Sum of the step values 0..upgradeIndex (fewer when there are fewer steps); 0 for a negative
  // index. Index 0, no step bought, is the value of step 0.
  int TotalValue(int upgradeIndex) const;
};

struct UpgradesData {
  static constexpr const char* ResourcePath = "Data/Upgrades";

  int skipSecondsByVideo = 0;
  int skipSecondsByOneHard = 0;
  std::vector<UpgradeData> upgrades;

  void ReadJson(const JsonIn& in);
  // Indexes the upgrades by kind; a kind listed twice is a ContentError.
  void Init();

  // The upgrade of that kind. TapChallengeMergeBonus stands for itself while the tap challenge is
  // active and for MergeBonus otherwise. A kind without entry throws KeyNotFoundError.
  const UpgradeData& UpgradeByType(UpgradeType type, bool tapChallengeActive) const;
  // The entry of exactly that kind, or nullptr.
  const UpgradeData* Find(UpgradeType type) const;

 private:
  IdIndex<UpgradeType> upgradesByType;
};
