#pragma once
// UIInstertialRewardRandom: the lottery offered after an interstitial ad. Six slots show the
// possible bonuses (gems, spins, a creature of the collection, the newest creature of the shop,
// coins, an income booster: x4 while the x2 booster runs, else x2). Spin runs a highlight from
// slot to slot for spiningTime, then the bonus is drawn by weight, its slot blinks six times and
// Take grants it.
//
// The highlight jumps every blinkTime of the run's own clock, as many times as the time allows,
// so a slow frame neither shortens nor lengthens the run. The back key during or after the run
// grants the bonus (drawn at once if the run is still going), once; before the run it only
// closes.
#include <array>
#include <vector>

#include "game/config/Reward.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
struct WindowEntry;

class UIInstertialRewardRandom : public UIBase {
 public:
  static constexpr int kSlots = 6;

  engine::Button* spinBtn = nullptr;
  engine::Button* claimBtn = nullptr;
  std::array<engine::Node*, kSlots> activeBGs{};
  std::array<engine::Node*, kSlots> slots{};
  std::array<engine::Text*, kSlots> slotNumbers{};
  engine::Image* id3Creature = nullptr;
  engine::Image* id4Creature = nullptr;
  engine::Text* id5SoftNumber = nullptr;
  engine::Text* id6Time = nullptr;
  engine::Image* id6Icon = nullptr;
  float spiningTime = 1.5f;
  int finalBlinksNumber = 6;
  float blinkTime = 0.1f;

  bool spining = false;
  bool rewardFound = false;
  const InstertialReward* chosenReward = nullptr;
  int currentActiveItem = -1;

  void Init() override;
  void Show() override;
  void OnSpin();
  void OnClaim();
  void BackAction();
  // One frame of dt seconds (Update calls it).
  void Step(float dt);
  bool Finished() const { return blinksLeft_ == 0 && rewardFound; }
  bool Granted() const { return granted_; }
  // The list in force: rewardsX2Active while the income booster runs, else rewardsX2Unactive.
  const std::vector<InstertialReward>& List() const;

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;

 private:
  void Highlight(int slot);
  void Choose();
  void Grant();
  float runTimer_ = 0;
  float blinkTimer_ = 0;
  int blinksLeft_ = 0;
  bool started_ = false;
  bool granted_ = false;
  bool wired_ = false;
  bool x4_ = false;
};
