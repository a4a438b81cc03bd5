#include "game/config/ChestData.h"

#include "game/config/WeightedChoice.h"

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
  int index = weighted::Choose(rewards, random);
  if (index < 0) return nullptr;
  for (int redraw = 0; redraw < 5 && index == lastItem; ++redraw) {
    index = weighted::Choose(rewards, random);
  }
  lastItem = index;
  return &rewards[static_cast<size_t>(index)];
}

const ChestItem* ChestData::GetRandomReverse(engine::Random& random) {
  int index = weighted::ChooseReverse(rewards, random);
  return index < 0 ? nullptr : &rewards[static_cast<size_t>(index)];
}

std::vector<const ChestItem*> ChestData::GetItemsByType(RewardType type) const {
  std::vector<const ChestItem*> result;
  for (const ChestItem& item : rewards) {
    if (item.type == type) result.push_back(&item);
  }
  return result;
}
