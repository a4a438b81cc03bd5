#pragma once
// UITapChallengeVictory: the won tap challenge. It pays the table's reward scaled by the board's
// income and the planet's tap multiplier, the amount it shows: Take grants it (and is a moment
// for an interstitial), Take more multiplies it by the table's rate after a rewarded video. The
// back key takes the reward as Take does. A shield catches the taps of a finger still tapping
// when the window opens, and a pressed button blocks both for a second.
#include "game/config/Reward.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
class AntiClick;
struct WindowEntry;

class UITapChallengeVictory : public UIBase {
 public:
  static constexpr const char* kPlacement = "tap_challenge_multiply_reward";
  engine::Button* takeBtn = nullptr;
  engine::Button* takeMoreBtn = nullptr;
  engine::Text* rewardField = nullptr;
  engine::Text* takeMoreField = nullptr;
  engine::Image* rewardIcon = nullptr;
  AntiClick* antiClick = nullptr;
  // What Take pays.
  Reward reward;

  void Init() override;
  void Show(const Reward& configured);
  using UIBase::Show;
  // The reward the table's one scales to: its value times the board's income and the planet's
  // tap multiplier. An income-scaled kind is paid as plain coins of that amount, since the
  // scaling is done here.
  static Reward ScaledReward(const Reward& configured);
  void TakeAction();
  void TakeMoreAction();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool TryBlock();
  bool wired_ = false;
  bool blocked_ = false;
};
