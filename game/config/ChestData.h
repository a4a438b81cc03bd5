#pragma once
// The chest table ("Data/Chest"): what the flying chest can hold, with weights. The very first
// chest always gives item 3.
#include <vector>

#include "engine/io/Random.h"
#include "game/config/Reward.h"

class JsonIn;

struct ChestData {
  static constexpr const char* ResourcePath = "Data/Chest";

  std::vector<ChestItem> rewards;

  void ReadJson(const JsonIn& in);
  // Forgets the item of the previous draw.
  void Init();

  // The first item with that id, or nullptr.
  const ChestItem* Get(int id) const;
  // A weighted draw that avoids repeating the previous draw: an item equal to it is drawn again,
  // at most five more times, and the fifth redraw stands. nullptr for an empty table.
  const ChestItem* GetRandom(engine::Random& random);
  // A draw with the weights turned around, favouring the rare items.
  const ChestItem* GetRandomReverse(engine::Random& random);
  // A plain weighted draw that leaves the memory of GetRandom alone: what the roulette shows
  // around the reward, so that showing the roulette does not change which reward may follow.
  const ChestItem* GetFiller(engine::Random& random) const;
  // The item GetRandom returned last in this run, or nullptr.
  const ChestItem* LastDrawn() const;
  // The items of that reward kind, in table order.
  std::vector<const ChestItem*> GetItemsByType(RewardType type) const;

 private:
  int lastItem = -1;  // index of the previous GetRandom result in this run
};
