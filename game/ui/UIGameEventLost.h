#pragma once
// UIGameEventLost: the event's time is up. Continue buys another full event length for the
// extension cost (not enough money opens the not-enough-gems notice and keeps this panel);
// Give up ends the event, takes the player back to the first planet and removes the event
// planet with its board. A given-up event can be started again later from the map.
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
class Image;
}  // namespace engine
struct GameEventData;
struct WindowEntry;

class UIGameEventLost : public UIBase {
 public:
  const GameEventData* eventData = nullptr;
  int planetId = 0;
  engine::Text* continueRewardTxt = nullptr;
  engine::Image* continueIcon = nullptr;
  engine::Button* continueBtn = nullptr;
  engine::Button* okBtn = nullptr;

  void Init() override;
  void Show(const GameEventData& event, int planet);
  using UIBase::Show;
  void OnContinue();
  void OnGiveUp();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
