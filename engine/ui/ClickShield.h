#pragma once
// A full-screen layer that swallows taps: it stretches over its parent, takes every touch
// that reaches it (so nothing behind it, UI or board, sees the tap) and raises onTap for a tap
// on it. Transparent unless given a colour (a dimmed backdrop behind a popup). BlockFor makes
// it catch touches only for a while, for windows that open under a finger still tapping.
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ClickShield : public Graphic, public PointerHandler {
 public:
  ClickShield() { color = Color::Clear(); }
  UIEvent<> onTap;

  // Catches touches for `seconds` of real time, then lets them through again.
  void BlockFor(float seconds);

  bool TakesPress() const override { return true; }
  void OnPointerClick(const PointerEventData&) override { onTap.Invoke(); }
  void Draw(const UIDrawContext& ctx) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float blockLeft_ = -1;
};

}  // namespace engine
