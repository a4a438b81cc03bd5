#pragma once
// UIEventBubbleProgress: the bubble button of an event planet. An event planet stores bubble
// charges instead of dropping bubbles; the ring fills toward the next charge with its seconds
// left (full, without seconds, once the charges are at their maximum), the label counts the
// charges, and a tap releases one bubble (OnBubbleClick). A marker invites the first tap.
#include "engine/scene/Component.h"
#include "game/core/Event.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class UIEventBubbleProgress : public engine::Component {
 public:
  engine::Button* releaseBubbleBtn = nullptr;
  engine::Image* progressImage = nullptr;
  engine::Text* progressField = nullptr;
  engine::Node* progressObject = nullptr;  // the chip around progressField
  engine::Text* fullField = nullptr;
  engine::Node* attentionObject = nullptr;
  engine::Node* bubbleBonusObject = nullptr;
  Event<> OnBubbleClick{"UIEventBubbleProgress.OnBubbleClick"};

  void OnPlayerChanged();
  void OnRelease();
  // One frame (Update calls it).
  void Tick();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override { Tick(); }

 private:
  bool subscribed_ = false;
};
