#pragma once
// ChestItemUI: a label of the chest window saying what a kind of reward can bring, as a range
// over the chest's items of that kind ("5 - 50" gems, "1.2K - 6K" coins, "5 - 10 min" of a
// booster). Refreshed each time it shows.
#include <string>

#include "engine/scene/Component.h"
#include "game/config/RewardType.h"

namespace engine {
class Text;
}

class ChestItemUI : public engine::Component {
 public:
  RewardType type = RewardType::MoneyHard;
  engine::Text* numberField = nullptr;

  void Refresh();
  // The range text for a kind of reward; empty when the chest holds none of it.
  static std::string RangeText(RewardType type);

 protected:
  void OnEnable() override { Refresh(); }
};
