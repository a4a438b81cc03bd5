/*
 * Shows a health fraction by stretching the fill sprite sideways and choosing its colour, while
 * opacity and drawing order have their own setters. Each setter skips a sprite pointer that is
 * null.
 */
#include "game/board/HealthBar.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

void HealthBar::Awake() {
  SetHealthPoints(1);
}

void HealthBar::SetHealthPoints(float fraction) {
  healthPoints_ = std::clamp(fraction, 0.0f, 1.0f);
  if (!_healthBarMask) return;
  engine::Node& fill = _healthBarMask->GetNode();
  fill.SetLocalScale({healthPoints_ * width_, fill.LocalScale().y});
  // Both limits are strict, so exactly 0.6 is already amber and exactly 0.3 is already red.
  engine::Color c = healthPoints_ > 0.6f   ? engine::Color::Hex(0x4ee06a)
                    : healthPoints_ > 0.3f ? engine::Color::Hex(0xffc23d)
                                           : engine::Color::Hex(0xff4d4d);
  // The hex colours would replace the opacity stored by SetAlpha, so the old alpha is carried
  // over.
  c.a = _healthBarMask->color.a;
  _healthBarMask->color = c;
}

void HealthBar::SetSortingOrder(int order) {
  if (background) background->sortingOrder = order;
  if (_healthBarMask) _healthBarMask->sortingOrder = order + 1;
}

void HealthBar::SetAlpha(float alpha) {
  if (background) background->color = engine::Color(24, 18, 40, 200).WithAlpha(alpha);
  if (_healthBarMask) {
    engine::Color c = _healthBarMask->color;
    c.a = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255);
    _healthBarMask->color = c;
  }
}
