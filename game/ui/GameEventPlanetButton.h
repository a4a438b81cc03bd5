#pragma once
// GameEventPlanetButton: the event planet on the map. The event stays locked until the player's
// collection is big enough; then a tap opens the welcome panel, a tap while the event runs
// travels to the event planet, and a tap once its time is up opens the lost panel. A completed
// event wears its done mark and ignores taps. While the event runs the button counts down to its
// end and then reads "time is up".
#include "engine/scene/Component.h"
#include "game/core/Event.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
class Timer;
struct GameEventData;

class GameEventPlanetButton : public engine::Component {
 public:
  int planetId = 0;
  int eventId = 0;
  engine::Text* titleField = nullptr;  // the event's name
  engine::Text* timeRemainsField = nullptr;
  Timer* timerField = nullptr;
  engine::Node* timerObject = nullptr;  // the chip around the countdown
  engine::Node* youAreHereSign = nullptr;
  engine::Image* planetImage = nullptr;
  std::string activeSprite;
  std::string inactiveSprite;
  engine::Node* eventDone = nullptr;
  engine::Node* lockObject = nullptr;  // the lock and the creatures still needed
  engine::Text* lockField = nullptr;
  engine::Button* btn = nullptr;
  Event<> OnEventButtonClick{"GameEventPlanetButton.OnEventButtonClick"};

  void Init();
  void UpdateUI();
  void OnClick();
  // The event needs a bigger collection before it can start.
  bool IsLocked() const;
  bool IsCompleted() const;
  const GameEventData* Data() const;

 protected:
  void OnDestroy() override;

 private:
  void SetupTimer();
  void RefreshHere();
  bool initialized_ = false;
};
