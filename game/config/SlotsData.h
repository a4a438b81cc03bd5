#pragma once
// The slot machine table ("Data/Slots"): spins, regeneration, the outcome tables chosen by the
// number of spins held, and the rewards per symbol.
#include <vector>

#include "engine/io/Random.h"
#include "game/config/IdIndex.h"
#include "game/config/Price.h"
#include "game/config/Reward.h"
#include "game/config/SlotItem.h"

class JsonIn;

struct SlotSetConditions {
  int spinsMin = 0;  // inclusive
  int spinsMax = 0;  // inclusive

  void ReadJson(const JsonIn& in);
};

struct SlotSetWeightedItem {
  SlotItem itemType = SlotItem::MoneySoft1;
  int weight = 0;
  int hasCombo = 0;   // 1 = three equal symbols
  int teasering = 0;  // 1 = a near miss
  int ReverseWeight = 0;

  void ReadJson(const JsonIn& in);
  int GetWeight() const { return weight; }
};

struct SlotSet {
  SlotSetConditions conditions;
  std::vector<SlotSetWeightedItem> mainRandom;
  std::vector<SlotSetWeightedItem> nocomboRandom;
  std::vector<SlotSetWeightedItem> teaseringRandom;

  void ReadJson(const JsonIn& in);
};

struct SlotItemReward {
  SlotItem itemType = SlotItem::MoneySoft1;
  Reward reward;

  void ReadJson(const JsonIn& in);
};

struct SlotsData {
  static constexpr const char* ResourcePath = "Data/Slots";

  int availableFromCollectionSize = 0;
  int spinsMaxCount = 0;
  int restorePeriodInSeconds = 0;
  int restoreSpinsNumberByTime = 0;
  int restoreSpinsNumberByAds = 0;
  Price purchaseSpinsPrice;
  int purchaseSpinsNumber = 0;
  std::vector<SlotSet> sets;
  std::vector<SlotItemReward> comboRewards;
  std::vector<SlotItemReward> noComboRewards;

  void ReadJson(const JsonIn& in);
  // Indexes the rewards by symbol; a symbol listed twice in one list is a ContentError.
  void Init();

  // The set for a number of spins: the first whose [spinsMin, spinsMax] holds it, else the last;
  // nullptr when there are no sets.
  const SlotSet* GetSet(int spinsNumber) const;
  // Weighted draws from that set's lists; nullptr when the list is empty.
  const SlotSetWeightedItem* GetMainRandom(int spinsNumber, engine::Random& random) const;
  const SlotSetWeightedItem* GetNoComboRandom(int spinsNumber, engine::Random& random) const;
  const SlotSetWeightedItem* GetNoComboRandomExcept(int spinsNumber, SlotItem except,
                                                    engine::Random& random) const;
  const SlotSetWeightedItem* GetTeaseringItem(int spinsNumber, engine::Random& random) const;
  // The reward of a symbol, or nullptr.
  const SlotItemReward* GetComboRewardForItem(SlotItem item) const;
  const SlotItemReward* GetNoComboRewardForItem(SlotItem item) const;

 private:
  IdIndex<SlotItem> comboByItem;
  IdIndex<SlotItem> noComboByItem;
};
