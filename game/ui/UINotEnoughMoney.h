#pragma once
// UINotEnoughMoney: the notice that gems are short, with free gems for a short video. Each
// watched video adds the reward; the notice stays open until closed.
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Text;
class Node;
}  // namespace engine
struct WindowEntry;

class UINotEnoughMoney : public UIBase {
 public:
  engine::Button* adsBtn = nullptr;
  engine::Text* adsRewardField = nullptr;

  void Init() override;
  void Show() override;
  void OnAds();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
