#pragma once
// PopupSound: sits on a window's node and plays the popup sounds: PopupShow when the window
// opens, PopupHide when it closes (only while an audio manager exists).
#include "engine/scene/Component.h"

class UIBase;

class PopupSound : public engine::Component {
 protected:
  void Awake() override;

 private:
  UIBase* window_ = nullptr;
};
