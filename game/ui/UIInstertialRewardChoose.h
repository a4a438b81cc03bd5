#pragma once
// UIInstertialRewardChoose: the other bonus after an interstitial ad: the player takes one of
// three rewards (gems, spins, coins).
#include <array>

#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
struct WindowEntry;

class UIInstertialRewardChoose : public UIBase {
 public:
  engine::Button* gemsBtn = nullptr;
  engine::Button* spinsBtn = nullptr;
  engine::Button* goldBtn = nullptr;
  engine::Text* gemsNumber = nullptr;
  engine::Text* spinsNumber = nullptr;
  engine::Text* softNumber = nullptr;

  void Init() override;
  void Show() override;
  // Grants entry `index` of the choice list and closes.
  void Take(int index);

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
