#pragma once
// UIMissionActive: the mission under way, or finished and waiting to be collected. While it runs
// the window counts down ("00h 14m 59s"), the collect button is dimmed and a rewarded video
// ("mission") takes 30 minutes off; once the time is over it shows the finished look and the
// collect button opens the rewards window.
#include "game/ui/MissionRewardMarkers.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine
struct WindowEntry;

class UIMissionActive : public UIBase {
 public:
  static constexpr int kAdSkipSeconds = 1800;
  static constexpr const char* kAdPlacement = "mission";

  engine::Button* collectBtn = nullptr;
  engine::CanvasGroup* collectBtnCnv = nullptr;
  engine::Button* adsBtn = nullptr;
  engine::Text* timeField = nullptr;
  engine::Node* timeObject = nullptr;
  engine::Node* completeObject = nullptr;
  engine::Text* nameField = nullptr;
  engine::Image* iconImage = nullptr;
  MissionRewardMarkers rewards;
  float lastTimerUpdate = 0;

  void Init() override;
  void Show() override;
  void Refresh();
  void UpdateTimer();
  void AdsAction();
  void Collect();
  // One frame of `deltaTime` seconds (Update calls it).
  void Tick(float deltaTime);

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;

 private:
  bool wired_ = false;
};
