#pragma once
// UIAdsLoading: every rewarded video of the game is asked for here. When a video is ready it is
// shown at once and this window never opens; otherwise the window opens and waits, asking again
// every half second, and offers its close button after three seconds. The reward callback runs
// only through the ad layer, when the reward is earned; closing drops it. A video that then
// fails to show does not count as watched: the rewarded buttons' cooldown is not started by it.
//
// While the game has no ad layer (no IsRewardedReady hook), the window says at once that no
// video is available and offers its close button.
#include <functional>
#include <string>

#include "game/ui/UIBase.h"

namespace engine {
class Node;
class Text;
class RectTransform;
}  // namespace engine
struct WindowEntry;

class UIAdsLoading : public UIBase {
 public:
  static constexpr float REQUEST_TIMEOUT = 0.5f;

  float lastRewardedVideoTime = -100;
  std::string placement;
  std::string objectId;
  std::function<void()> callback;
  float waitTime = 0;
  float checkTimer = 0;
  float progress = 0;
  bool complete = false;
  engine::Node* closeButton = nullptr;
  engine::RectTransform* progressImage = nullptr;
  engine::Text* messageField = nullptr;

  void Init() override;
  void ShowAds(std::function<void()> onReward, const std::string& placementName,
               const std::string& object);
  void ShowAds(const std::string& placementName, const std::string& object) {
    ShowAds({}, placementName, object);
  }
  // The close button: drops the request.
  void Close();
  // One frame; r is the bar's random factor in [0.1, 2).
  void Step(float frameSeconds, float r);

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowRewarded();
  bool HasAdLayer() const;

  // lastRewardedVideoTime before the latest request, given back if that request fails to show.
  float timeBeforeRequest_ = -100;
  bool requestOutstanding_ = false;
  bool subscribed_ = false;
};
