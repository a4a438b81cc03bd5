/*
 * Keeps an on/off value apart from the 0..1 value on display, which eases towards it after each
 * change and drives the mark's opacity, the knob's place and the track's colour.
 */
#include "engine/ui/Toggle.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  float target = isOn_ ? 1.0f : 0.0f;
  if (shown_ < 0) shown_ = target;
  // The exponential keeps the speed independent of frame rate: a 1/60 s frame closes 1 -
  // exp(-0.233), about 21% of the gap.
  shown_ = Lerp(shown_, target, 1 - std::exp(-14 * Time::UnscaledDeltaTime()));
  if (std::fabs(shown_ - target) < 0.002f) shown_ = target;
  if (graphic) graphic->color.a = static_cast<uint8_t>(255 * shown_);
  if (knob) knob->anchoredPosition.x = (shown_ - 0.5f) * knobTravel;
  if (track) track->color = Color::Lerp(offColor, onColor, shown_);
}

}  // namespace engine
