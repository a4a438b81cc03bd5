#pragma once
// ClickSound: gives the button on its own object the standard click sound. Without a button on
// the object it logs "No button component" and attaches nothing.
#include "engine/scene/Component.h"

class ClickSound : public engine::Component {
 protected:
  void Awake() override;
};
