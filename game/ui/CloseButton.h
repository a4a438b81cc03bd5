#pragma once
// CloseButton: makes the button on its node hide the window it sits in (the nearest window
// among its ancestors).
#include "engine/scene/Component.h"

class UIBase;

class CloseButton : public engine::Component {
 public:
  UIBase* Window() const { return window_; }

 protected:
  void Awake() override;

 private:
  UIBase* window_ = nullptr;
};
