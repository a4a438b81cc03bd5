#pragma once
// ClickSound: gives the button on its own object the standard click sound (UISoundType::Click,
// through UIHooks, so it follows the sound switch and the ad mute). Without a button on the
// object it logs "No button component" and attaches nothing.
//
// GiveEveryButton puts one on every button as it wakes up, so that each tap of the interface
// clicks, whichever window or builder made the button; the game wiring calls it once.
#include "engine/scene/Component.h"

class ClickSound : public engine::Component {
 public:
  static void GiveEveryButton();

 protected:
  void Awake() override;
};
