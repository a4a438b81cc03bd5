#pragma once
// UIChestOpen: the window a tapped flying chest opens. The first chest opens for free; every
// later one for a short video ("chest_open"). Opening leads to the roulette (UIChestReward);
// closing without opening lets the next chest come in 30 minutes.
#include "game/core/PrefKeys.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class ChestItemUI;
struct WindowEntry;

class UIChestOpen : public UIBase {
 public:
  // The device preference marking that the free chest was opened.
  static constexpr const char* kFreeOpenedKey = PrefKeys::kFreeChestOpened;

  engine::Button* openBtn = nullptr;
  engine::Button* openAdsBtn = nullptr;
  engine::Button* closeBtn = nullptr;

  void Init() override;
  void Show() override;
  void OnOpenFree();
  void OnOpenAds();
  void OnClose();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  void OpenReward();
  bool wired_ = false;
};
