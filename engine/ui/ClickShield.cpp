/*
 * Stretches the layer over its parent, draws it as one flat quad, and counts BlockFor's time down
 * in Update.
 */
#include "engine/ui/ClickShield.h"

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ClickShield::Awake() {
  Graphic::Awake();
  Rect().Stretch();
}

void ClickShield::BlockFor(float seconds) {
  raycastTarget = true;
  blockLeft_ = seconds;
}

void ClickShield::Update() {
  // Negative means no countdown is running, so a shield on which BlockFor was never called keeps
  // catching touches.
  if (blockLeft_ < 0) return;
  blockLeft_ -= Time::UnscaledDeltaTime();
  if (blockLeft_ <= 0) {
    blockLeft_ = -1;
    raycastTarget = false;
  }
}

void ClickShield::Draw(const UIDrawContext& ctx) {
  Color c = EffectiveColor();
  if (c.a == 0) return;
  Mesh m;
  shapes::Quad(m, ctx.rect, {0, 0, 1, 1}, c);
  ctx.DrawMesh(m, nullptr);
}

}  // namespace engine
