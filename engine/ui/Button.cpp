#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
