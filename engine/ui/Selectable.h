#pragma once
// The base of everything the player presses: it takes presses, knows whether it is
// interactable (its own flag and every canvas group above), and shows three looks: normal,
// pressed (while the finger is down inside it) and disabled. A look is a tint over the target
// graphic and a scale of the node, eased a little so presses feel soft.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerHandler {
 public:
  struct Look {
    Color tint = Color::White();
    float scale = 1;
  };

  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // default: the first graphic on the node
  Look normal{Color::White(), 1.0f};
  Look pressed{Color(215, 215, 215), 0.94f};
  Look disabled{Color(150, 150, 150, 190), 1.0f};
  float lookSpeed = 18;  // how fast looks blend, per second

  bool IsInteractable() const;
  bool IsPressed() const { return down_ && inside_; }

  bool TakesPress() const override { return true; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerEnter(const PointerEventData&) override { inside_ = true; }
  void OnPointerExit(const PointerEventData&) override { inside_ = false; }
  void OnPointerCancel(const PointerEventData&) override { down_ = false; }

  // Jumps to the current look at once (no easing).
  void SnapLook();

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Look Target() const;
  Vec2 baseScale_{1, 1};
  float scale_ = 1;
  Color tint_ = Color::White();
  bool down_ = false, inside_ = false;
};

}  // namespace engine
