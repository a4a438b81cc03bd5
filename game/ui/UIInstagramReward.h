#pragma once
// UIInstagramReward: the follow-us window of the photo-sharing network, opened from the map's
// photo button: the same reward text and one SocialButton (from the scene data's first item),
// which closes the window when pressed.
#include "game/ui/UIBase.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
class SocialButton;
struct WindowEntry;

class UIInstagramReward : public UIBase {
 public:
  SocialButton* button = nullptr;
  engine::Text* rewardField = nullptr;

  void Init() override;
  void Show() override;

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
