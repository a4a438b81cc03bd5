#pragma once
// HealthBar: the bar over a killable creature. Its fill (_healthBarMask) is drawn as a
// horizontally filled bar: HealthPoints (0..1) is the filled fraction, green when healthy,
// turning amber and red as the creature weakens.
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

class HealthBar : public engine::Component {
 public:
  float HealthPoints() const { return healthPoints_; }
  void SetHealthPoints(float fraction);
  // Drawing order of the bar's pieces (over the creatures).
  void SetSortingOrder(int order);
  void SetAlpha(float alpha);

  engine::SpriteRenderer* _healthBarMask = nullptr;
  engine::SpriteRenderer* background = nullptr;

 protected:
  void Awake() override;

 private:
  float healthPoints_ = 1;
  float width_ = 1;
};
