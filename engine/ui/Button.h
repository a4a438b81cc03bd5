#pragma once
// A button: onClick fires when a press that began on it ends inside it, while it is
// interactable. A press that turns into a scroll view's drag does not click.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UIEvent<> onClick;

  // Clicks from code (the automation driver, keyboard shortcuts), if interactable.
  void Press();
  void OnPointerClick(const PointerEventData&) override { Press(); }
};

}  // namespace engine
