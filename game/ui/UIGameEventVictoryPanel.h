#pragma once
// UIGameEventVictoryPanel: the event was won (its last creature was made). OK (also the back
// key) pays the event's reward once, ends the event, takes the player back to the first planet,
// removes the event planet and marks the event completed, so it cannot be played again.
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
class Image;
}  // namespace engine
struct GameEventData;
struct WindowEntry;

class UIGameEventVictoryPanel : public UIBase {
 public:
  const GameEventData* eventData = nullptr;
  int planetId = 0;
  engine::Text* rewardField = nullptr;
  engine::Image* rewardIcon = nullptr;
  engine::Button* okBtn = nullptr;

  void Init() override;
  // Opens for an event; an event already completed (its reward paid) opens nothing.
  void Show(const GameEventData& event, int planet);
  using UIBase::Show;
  void onClickOkBtn();
  // The back key's action.
  void OkAction() { onClickOkBtn(); }

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
  bool paid_ = false;
};
