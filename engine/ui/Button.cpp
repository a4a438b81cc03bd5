/*
 * Press raises onClick only while the button is active, enabled and interactable. Awake runs the
 * base class first, then the shared hook if one is set.
 */
#include "engine/ui/Button.h"

namespace engine {
namespace {

std::function<void(Button&)>& OnAwakeHook() {
  static std::function<void(Button&)> hook;
  return hook;
}

}  // namespace

void Button::Press() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::SetOnAwake(std::function<void(Button&)> hook) {
  OnAwakeHook() = std::move(hook);
}

void Button::Awake() {
  Selectable::Awake();
  if (OnAwakeHook()) OnAwakeHook()(*this);
}

}  // namespace engine
