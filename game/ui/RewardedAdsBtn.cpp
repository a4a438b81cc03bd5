/*
 * Lays a cooldown over an existing button. Every frame Refresh compares the time of the last
 * rewarded video with the remote timeout, then swaps the button's content for a countdown or back.
 */
#include "game/ui/RewardedAdsBtn.h"

#include <cmath>
#include <string>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/services/remote/RemoteSettingsManager.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"

using namespace engine;

RewardedAdsBtn* RewardedAdsBtn::Attach(Button& target) {
  Node& node = target.GetNode();
  auto* cooldown = node.AddComponent<RewardedAdsBtn>();
  cooldown->button = &target;
  // The children are collected before the timer is created; otherwise the timer would count as
  // content and be hidden during the cooldown.
  for (size_t i = 0; i < node.ChildCount(); ++i) cooldown->content.push_back(node.Child(i));
  Text* timer =
      UIStyle::Label(&node, "Timer", "", 32, Color::White(), TextAnchor::MiddleCenter, true);
  UIStyle::FitOneLine(timer, 18);
  timer->GetNode().SetActive(false);
  cooldown->timerText = timer;
  return cooldown;
}

// With last 100 and a cooldown of 30, now 110.5 gives 19.5, shown as 20, and now 130 gives
// nothing. The result is at least 1, so the timer does not read 0.
std::optional<int> RewardedAdsBtn::SecondsLeft(float now, float last, int cooldown) {
  if (now - last >= static_cast<float>(cooldown)) return std::nullopt;
  return static_cast<int>(std::ceil(last - now + static_cast<float>(cooldown)));
}

void RewardedAdsBtn::Refresh(float now) {
  // Without the ads window, -100 stands for a video long ago, so a cooldown of up to 100 seconds
  // is already over at time 0.
  const float last =
      Core::UI && Core::UI->adsLoading ? Core::UI->adsLoading->lastRewardedVideoTime : -100.0f;
  const std::optional<int> left =
      SecondsLeft(now, last, RemoteSettingsManager::RemoteConfigs().timeoutBetweenRewardedAds);
  // Equal values mean the node is in the wrong state, so only those are switched. A content child
  // hidden by other code is shown again on the next frame without a cooldown.
  for (Node* n : content)
    if (n->ActiveSelf() == left.has_value()) n->SetActive(!left);
  if (timerText) {
    if (timerText->GetNode().ActiveSelf() != left.has_value())
      timerText->GetNode().SetActive(left.has_value());
    if (left) timerText->SetText(UIText::Format("ads_cooldown", {std::to_string(*left)}));
  }
  if (button) button->interactable = !left;
}

void RewardedAdsBtn::Update() {
  Refresh(static_cast<float>(Time::TimeSinceStart()));
}
