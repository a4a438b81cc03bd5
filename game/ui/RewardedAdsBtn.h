#pragma once
// RewardedAdsBtn: the cooldown of a rewarded button. For timeoutBetweenRewardedAds seconds of
// the remote settings after the last video was asked for, the button is not interactable, its
// content is hidden and a timer reads "{0} sec" with the seconds left; then it is a button again.
#include <optional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class RewardedAdsBtn : public engine::Component {
 public:
  std::vector<engine::Node*> content;
  engine::Text* timerText = nullptr;
  engine::Button* button = nullptr;

  // Puts a cooldown on a rewarded button: its present children become the content and a timer
  // label is added over it.
  static RewardedAdsBtn* Attach(engine::Button& button);
  // Whole seconds left of the cooldown (the ceiling), or nothing when the button may be used.
  static std::optional<int> SecondsLeft(float now, float lastRewardedVideoTime, int cooldown);
  // One frame at game time `now`.
  void Refresh(float now);

 protected:
  void Update() override;
};
