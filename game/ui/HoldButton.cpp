/*
 * Release, cancel and disable all end in Release, which calls onUp only if an accepted press set
 * held_.
 */
#include "game/ui/HoldButton.h"

void HoldButton::OnPointerDown(const engine::PointerEventData& e) {
  engine::Button::OnPointerDown(e);
  if (!IsInteractable()) return;
  held_ = true;
  if (onDown) onDown();
}

void HoldButton::OnPointerUp(const engine::PointerEventData& e) {
  engine::Button::OnPointerUp(e);
  Release();
}

void HoldButton::OnPointerCancel(const engine::PointerEventData& e) {
  engine::Button::OnPointerCancel(e);
  Release();
}

void HoldButton::OnDisable() {
  engine::Button::OnDisable();
  Release();
}

void HoldButton::Release() {
  if (!held_) return;
  // Cleared before the callback, so an onUp that disables the button doesn't report twice.
  held_ = false;
  if (onUp) onUp();
}
