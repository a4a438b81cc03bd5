#pragma once
// UIVipDailyReward: a VIP player's gems of the day. The check runs when the game scene has
// loaded and whenever the application comes back from the background; once per day id of the
// game clock it adds AppStore vip.hardMoneyDailyBonus gems, records the day, closes the shop
// and opens this window, which only shows the amount.
#include "game/ui/UIBase.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
struct WindowEntry;

class UIVipDailyReward : public UIBase {
 public:
  engine::Text* rewardValueField = nullptr;

  void Init() override;
  void Check();

  static void BuildView(engine::Node& node, const WindowEntry& entry);
};
