/*
 * Derives a target look from the interactable state and the press flags, then eases tint and scale
 * towards it each frame. Pointer events only set flags; LateUpdate and SnapLook apply the result.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Node* n = &GetNode(); n; n = n->Parent()) {
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
      if (!g->interactable) return false;
      // Checked after the group's own flag, so a group that ignores its parents can still block by
      // itself.
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetNode().GetComponent<Graphic>();
  // Looks multiply this scale, so it must be read before any look is applied.
  baseScale_ = GetNode().LocalScale();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  down_ = true;
  inside_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
  down_ = false;
}

void Selectable::OnDisable() {
  // Cleared before snapping, so the node is not left in its pressed look.
  down_ = false;
  SnapLook();
}

Selectable::Look Selectable::Target() const {
  if (!IsInteractable()) return disabled;
  return IsPressed() ? pressed : normal;
}

void Selectable::SnapLook() {
  Look t = Target();
  tint_ = t.tint;
  scale_ = t.scale;
  if (targetGraphic) targetGraphic->SetStateTint(tint_);
  GetNode().SetLocalScale(baseScale_ * scale_);
}

void Selectable::LateUpdate() {
  Look t = Target();
  // Independent of frame rate; a lookSpeed of 18 covers about 26% of the gap per frame at 60
  // frames a second.
  float k = 1 - std::exp(-lookSpeed * Time::UnscaledDeltaTime());
  tint_ = Color::Lerp(tint_, t.tint, k);
  // The scale is written only while it moves, so an animation clip can own it otherwise.
  if (scale_ != t.scale) {
    // Snapping when close ends the easing, which would otherwise keep writing the scale.
    scale_ = std::fabs(scale_ - t.scale) < 1e-3f ? t.scale : Lerp(scale_, t.scale, k);
    GetNode().SetLocalScale(baseScale_ * scale_);
  }
  if (targetGraphic) targetGraphic->SetStateTint(tint_);
}

}  // namespace engine
