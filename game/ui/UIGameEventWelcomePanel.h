#pragma once
// UIGameEventWelcomePanel: the invitation to a game event, opened from the event planet on the
// map. It names the event, its length and its reward; Start takes the player to the event
// planet (adding it with the event's epoch when it is new), starts the event timer and lets the
// board spawn the first monster.
#include "game/core/Event.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
class Image;
}  // namespace engine
struct GameEventData;
struct WindowEntry;

class UIGameEventWelcomePanel : public UIBase {
 public:
  const GameEventData* eventData = nullptr;
  int planetId = 0;
  engine::Text* nameField = nullptr;
  engine::Text* rewardField = nullptr;
  engine::Image* rewardIcon = nullptr;
  engine::Text* durationField = nullptr;
  engine::Button* startBtn = nullptr;
  // Raised when an event has started (the map's event button refreshes).
  Event<> OnEventStarted{"UIGameEventWelcomePanel.OnEventStarted"};

  void Init() override;
  void Show(const GameEventData& event, int planet);
  using UIBase::Show;
  void OnClickEventStart();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
