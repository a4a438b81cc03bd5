/*
 * Adds a click handler to the button beside it when it wakes; Core::Audio is looked up at each
 * click, so it may still be null here.
 */
#include "game/services/audio/ClickSound.h"

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/core/Core.h"
#include "game/services/audio/AudioManager.h"

void ClickSound::Awake() {
  auto* button = GetNode().GetComponent<engine::Button>();
  if (button == nullptr) {
    engine::Log::Error("No button component");
    return;
  }
  button->onClick.Add([] {
    if (Core::Audio) Core::Audio->PlayUI(UISoundType::Click);
  });
}
