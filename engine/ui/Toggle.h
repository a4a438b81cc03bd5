#pragma once
// An on/off switch. A click flips isOn and raises onValueChanged(isOn). `graphic` (a check
// mark) shows only while on. For a sliding switch, set `knob` (moved between -knobTravel / 2
// and +knobTravel / 2) and `track` (its colour blends from offColor to onColor).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Graphic;

class Toggle : public Selectable {
 public:
  UIEvent<bool> onValueChanged;
  Graphic* graphic = nullptr;
  RectTransform* knob = nullptr;
  float knobTravel = 0;
  Graphic* track = nullptr;
  Color offColor = Color(190, 190, 200);
  Color onColor = Color(76, 201, 120);

  bool IsOn() const { return isOn_; }
  // Sets the value; notify false changes it silently (loading a saved setting).
  void SetIsOn(bool on, bool notify = true);
  void OnPointerClick(const PointerEventData&) override;

 protected:
  void LateUpdate() override;

 private:
  bool isOn_ = false;
  float shown_ = -1;  // 0..1, the knob's eased position
};

}  // namespace engine
