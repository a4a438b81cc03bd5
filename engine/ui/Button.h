#pragma once
// A button: onClick fires when a press that began on it ends inside it, while it is
// interactable. A press that turns into a scroll view's drag does not click.
//
// A game can give every button the same extra behaviour (its click sound) with SetOnAwake: the
// hook runs for each button as it wakes up on its node, wherever the button was made.
#include <functional>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UIEvent<> onClick;

  // Clicks from code (the automation driver, keyboard shortcuts), if interactable.
  void Press();
  void OnPointerClick(const PointerEventData&) override { Press(); }

  // None by default; an empty function removes it.
  static void SetOnAwake(std::function<void(Button&)> hook);

 protected:
  void Awake() override;
};

}  // namespace engine
