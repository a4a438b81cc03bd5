#pragma once
// UIMissionRewards: what a finished mission brought. Opening it grants every reward at once
// (Rewards::Take, "mission_reward"), finishes the mission (also one without rewards) and reports
// the mission; then each press of the collect button shows the next reward ("2/3"), after the
// last one all of them together, and the press after that closes it and opens the empty
// missions window. Closing it early keeps what was granted.
#include <vector>

#include "game/config/Reward.h"
#include "game/ui/MissionRewardMarkers.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
struct WindowEntry;

class UIMissionRewards : public UIBase {
 public:
  MissionRewardMarkers markers;  // 0 coins, 1 gems, 2 creature, 3 the big creature
  engine::Text* softField = nullptr;
  engine::Text* hardField = nullptr;
  engine::Button* collectBtn = nullptr;
  engine::Text* progressField = nullptr;
  engine::Node* topLayout = nullptr;
  std::vector<Reward> rewards;
  int currentRewardIndex = 0;

  void Init() override;
  void Show(int missionId, const std::vector<Reward>& missionRewards);
  using UIBase::Show;
  void OnCollect();
  // A reward as the mission event describes it ("MoneyHard10", "36000", "MaxCreature7").
  static std::string Describe(const Reward& reward);

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  void updateCurrentReward();
  bool wired_ = false;
};
