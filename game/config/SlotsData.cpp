/*
 * Loads the slot machine table, draws weighted outcomes and finds the reward of a symbol. A draw
 * first picks the set that fits the number of spins, then chooses from one of its three lists with
 * the caller's random generator. Reward lookups go through two indexes, so Init must follow
 * ReadJson. The pointers handed out lead into the table's own vectors and hold only while those
 * are left unchanged.
 */
#include "game/config/SlotsData.h"

#include "game/config/JsonIn.h"
#include "game/numbers/WeightedRandomization.h"

namespace {

const SlotSetWeightedItem* Draw(const std::vector<SlotSetWeightedItem>& list,
                                engine::Random& random) {
  return WeightedRandomization::Choose(list, random);
}

}  // namespace

void SlotSetConditions::ReadJson(const JsonIn& in) {
  in.Get("spinsMin", spinsMin);
  in.Get("spinsMax", spinsMax);
}

void SlotSetWeightedItem::ReadJson(const JsonIn& in) {
  in.Get("itemType", itemType);
  in.Get("weight", weight);
  in.Get("hasCombo", hasCombo);
  in.Get("teasering", teasering);
}

void SlotSet::ReadJson(const JsonIn& in) {
  // A set without conditions keeps the range 0 to 0, so it matches only a player with no spins, or
  // serves as the fallback when it is last.
  in.GetObject("conditions", conditions,
               [](const JsonIn& c, SlotSetConditions& d) { d.ReadJson(c); });
  auto item = [](const JsonIn& i, SlotSetWeightedItem& d) { d.ReadJson(i); };
  in.GetList("mainRandom", mainRandom, item);
  in.GetList("nocomboRandom", nocomboRandom, item);
  in.GetList("teaseringRandom", teaseringRandom, item);
}

void SlotItemReward::ReadJson(const JsonIn& in) {
  in.Get("itemType", itemType);
  in.GetObject("reward", reward, [](const JsonIn& r, Reward& d) { d.ReadJson(r); });
}

void SlotsData::ReadJson(const JsonIn& in) {
  in.Get("availableFromCollectionSize", availableFromCollectionSize);
  in.Get("spinsMaxCount", spinsMaxCount);
  in.Get("restorePeriodInSeconds", restorePeriodInSeconds);
  in.Get("restoreSpinsNumberByTime", restoreSpinsNumberByTime);
  in.Get("restoreSpinsNumberByAds", restoreSpinsNumberByAds);
  in.GetObject("purchaseSpinsPrice", purchaseSpinsPrice,
               [](const JsonIn& p, Price& d) { d.ReadJson(p); });
  in.Get("purchaseSpinsNumber", purchaseSpinsNumber);
  in.GetList("sets", sets, [](const JsonIn& s, SlotSet& d) { d.ReadJson(s); });
  auto reward = [](const JsonIn& r, SlotItemReward& d) { d.ReadJson(r); };
  in.GetList("comboRewards", comboRewards, reward);
  in.GetList("noComboRewards", noComboRewards, reward);
}

void SlotsData::Init() {
  // Combo and no-combo rewards have separate indexes, so a symbol may appear once in each list.
  comboByItem.Build(comboRewards, &SlotItemReward::itemType, ResourcePath, "comboRewards",
                    "itemType", "symbol");
  noComboByItem.Build(noComboRewards, &SlotItemReward::itemType, ResourcePath, "noComboRewards",
                      "itemType", "symbol");
}

const SlotSet* SlotsData::GetSet(int spinsNumber) const {
  if (sets.empty()) return nullptr;
  // Order decides where ranges overlap. With sets 0 to 10 and 11 to 50, 10 spins pick the first
  // set and 11 the second; 60 match neither and get the last one.
  for (const SlotSet& set : sets) {
    if (set.conditions.spinsMin <= spinsNumber && spinsNumber <= set.conditions.spinsMax) {
      return &set;
    }
  }
  return &sets.back();
}

const SlotSetWeightedItem* SlotsData::GetMainRandom(int spinsNumber, engine::Random& random) const {
  const SlotSet* set = GetSet(spinsNumber);
  return set ? Draw(set->mainRandom, random) : nullptr;
}

const SlotSetWeightedItem* SlotsData::GetNoComboRandom(int spinsNumber,
                                                       engine::Random& random) const {
  const SlotSet* set = GetSet(spinsNumber);
  return set ? Draw(set->nocomboRandom, random) : nullptr;
}

// Draws as if the excluded symbol were not in the list, so the remaining weights keep their
// proportions to each other. Every entry with that symbol is dropped, not just the first.
const SlotSetWeightedItem* SlotsData::GetNoComboRandomExcept(int spinsNumber, SlotItem except,
                                                             engine::Random& random) const {
  const SlotSet* set = GetSet(spinsNumber);
  if (!set) return nullptr;
  std::vector<SlotSetWeightedItem> copy;
  // Runs parallel to the copy: position i in both stands for the same entry. It is needed because
  // the copy dies with this call and a pointer into it must not be returned.
  std::vector<const SlotSetWeightedItem*> original;
  for (const SlotSetWeightedItem& item : set->nocomboRandom) {
    if (item.itemType == except) continue;
    copy.push_back(item);
    original.push_back(&item);
  }
  const SlotSetWeightedItem* chosen = WeightedRandomization::Choose(copy, random);
  // The offset of the chosen entry within the copy selects the matching table entry. If the second
  // of three entries is excluded and the draw picks copy position 1, the result is the third entry
  // of the set.
  return chosen ? original[static_cast<size_t>(chosen - copy.data())] : nullptr;
}

const SlotSetWeightedItem* SlotsData::GetTeaseringItem(int spinsNumber,
                                                       engine::Random& random) const {
  const SlotSet* set = GetSet(spinsNumber);
  return set ? Draw(set->teaseringRandom, random) : nullptr;
}

const SlotItemReward* SlotsData::GetComboRewardForItem(SlotItem item) const {
  // The index is searched together with the list it was built from; the two reward lists must not
  // be swapped between them.
  return comboByItem.Find(comboRewards, item);
}

const SlotItemReward* SlotsData::GetNoComboRewardForItem(SlotItem item) const {
  return noComboByItem.Find(noComboRewards, item);
}
