#pragma once
// StartCarnageButton: the battle button of an event planet's screen. A tap opens the battle
// panel; while the cooldown runs the button shows the time left.
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class StartCarnageButton : public engine::Component {
 public:
  engine::Button* button = nullptr;
  engine::Text* timeField = nullptr;
  engine::Node* timeObject = nullptr;

  void Refresh();

 protected:
  void Awake() override;
  void Update() override;
};
