/*
 * Reads the upgrades table and answers questions about it: a step's price, whether its conditions
 * hold, the total value at a level, and the entry of a kind. ReadJson must come first and Init
 * second, because the lookups go through the index that Init builds over the list.
 */
#include "game/config/UpgradesData.h"

#include "game/config/JsonIn.h"

void UpgradeCondition::ReadJson(const JsonIn& in) {
  in.Get("upgradeType", upgradeType);
  in.Get("upgradeLevel", upgradeLevel);
}

void UpgradeStep::ReadJson(const JsonIn& in) {
  in.GetObject("price", price, [](const JsonIn& p, Price& d) { d.ReadJson(p); });
  in.Get("value", value);
  in.Get("unlockCreatureId", unlockCreatureId);
  in.GetOptionalObject("unlockUpgrade", unlockUpgrade,
                       [](const JsonIn& c, UpgradeCondition& d) { d.ReadJson(c); });
  in.Get("duration", duration);
}

Price UpgradeStep::GetPrice(const BigInt& currentPlanetPricesFactorSoft) const {
  Price p = price;
  // Other currencies keep the table's price. The text form is rebuilt so that it matches the
  // multiplied number.
  if (p.priceType == MoneyType::Soft) {
    p.priceValue = p.priceValue * currentPlanetPricesFactorSoft;
    p.priceValueStr = p.priceValue.ToString();
  }
  return p;
}

bool UpgradeStep::ConditionsOkay(const UpgradeConditionContext& context) const {
  // An unset callback counts as "not owned", so a step that needs a creature stays locked.
  if (unlockCreatureId != 0 &&
      !(context.GlobalCollectionHas && context.GlobalCollectionHas(unlockCreatureId))) {
    return false;
  }
  if (!unlockUpgrade) return true;
  // Without a callback the level is 0, which still meets a required level of 0.
  int level = context.RealUpgradeIndex ? context.RealUpgradeIndex(unlockUpgrade->upgradeType) : 0;
  return level >= unlockUpgrade->upgradeLevel;
}

void UpgradeData::ReadJson(const JsonIn& in) {
  in.Get("upgradeType", upgradeType);
  in.GetList("steps", steps, [](const JsonIn& s, UpgradeStep& d) { d.ReadJson(s); });
  in.Get("unlockCreatureId", unlockCreatureId);
}

int UpgradeData::TotalValue(int upgradeIndex) const {
  // Must precede the cast below: -1 as size_t would be huge and add up all steps. With values 5,
  // 3, 2, index 1 gives 8 and index 9 gives 10.
  if (upgradeIndex < 0) return 0;
  int total = 0;
  for (size_t i = 0; i < steps.size() && i <= static_cast<size_t>(upgradeIndex); ++i) {
    total += steps[i].value;
  }
  return total;
}

void UpgradesData::ReadJson(const JsonIn& in) {
  in.Get("skipSecondsByVideo", skipSecondsByVideo);
  in.Get("skipSecondsByOneHard", skipSecondsByOneHard);
  in.GetList("upgrades", upgrades, [](const JsonIn& u, UpgradeData& d) { d.ReadJson(u); });
}

void UpgradesData::Init() {
  upgradesByType.Build(upgrades, &UpgradeData::upgradeType, ResourcePath, "upgrades", "upgradeType",
                       "upgrade type");
}

const UpgradeData* UpgradesData::Find(UpgradeType type) const {
  return upgradesByType.Find(upgrades, type);
}

const UpgradeData& UpgradesData::UpgradeByType(UpgradeType type, bool tapChallengeActive) const {
  if (type == UpgradeType::TapChallengeMergeBonus && !tapChallengeActive) {
    type = UpgradeType::MergeBonus;
  }
  const UpgradeData* u = Find(type);
  if (!u) {
    throw KeyNotFoundError(std::string(ResourcePath) + ": no upgrade of type " + EnumName(type));
  }
  return *u;
}
