#pragma once
// UIBubbleProgress: the round indicator of the next bubble on the main screen. While the bubble
// epoch has room it fills toward the next bubble and counts the whole seconds left; on a full
// board it stays full and says so. A marker with its countdown shows while the bubble-time
// booster runs.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
class Node;
}  // namespace engine
class PlayerTimer;

class UIBubbleProgress : public engine::Component {
 public:
  engine::Image* bubbleProgressImage = nullptr;
  engine::Text* bubbleProgressField = nullptr;
  engine::Node* fullField = nullptr;
  engine::Node* bubbleBonusObject = nullptr;
  engine::Text* bubbleBonusTimerField = nullptr;
  std::shared_ptr<PlayerTimer> bubbleBoosterTimer;

  void OnPlayerChanged();
  // One frame (Update calls it).
  void Tick();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override { Tick(); }
};
