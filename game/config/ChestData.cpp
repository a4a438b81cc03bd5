/*
 * Draws chest items by weight and looks them up by id or kind. Only Init and GetRandom write
 * lastItem, which LastDrawn reads back, so the other draws leave the repeat rule untouched. The
 * returned pointers lead into rewards and hold only while that list is unchanged.
 */
#include "game/config/ChestData.h"

#include "game/config/JsonIn.h"
#include "game/numbers/WeightedRandomization.h"

void ChestData::ReadJson(const JsonIn& in) {
  in.GetList("rewards", rewards, [](const JsonIn& r, ChestItem& d) { d.ReadJson(r); });
}

void ChestData::Init() {
  lastItem = -1;
}

const ChestItem* ChestData::Get(int id) const {
  for (const ChestItem& item : rewards) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

const ChestItem* ChestData::GetRandom(engine::Random& random) {
  const ChestItem* item = WeightedRandomization::Choose(rewards, random);
  if (!item) return nullptr;
  // The pointer difference is the item's index. After Init lastItem is -1, which no index equals,
  // so the first draw stands; a table with one item gives that item again once the redraws are
  // used up.
  for (int redraw = 0; redraw < 5 && item - rewards.data() == lastItem; ++redraw) {
    item = WeightedRandomization::Choose(rewards, random);
  }
  lastItem = static_cast<int>(item - rewards.data());
  return item;
}

const ChestItem* ChestData::GetRandomReverse(engine::Random& random) {
  return WeightedRandomization::ChooseReverse(rewards, random);
}

std::vector<const ChestItem*> ChestData::GetItemsByType(RewardType type) const {
  std::vector<const ChestItem*> result;
  for (const ChestItem& item : rewards) {
    if (item.type == type) result.push_back(&item);
  }
  return result;
}

const ChestItem* ChestData::GetFiller(engine::Random& random) const {
  return WeightedRandomization::Choose(rewards, random);
}

const ChestItem* ChestData::LastDrawn() const {
  if (lastItem < 0 || static_cast<size_t>(lastItem) >= rewards.size()) return nullptr;
  return &rewards[static_cast<size_t>(lastItem)];
}
