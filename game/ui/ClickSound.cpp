/*
 * Hooks into button start-up to add a component that, in its own Awake, finds the button on its
 * node and adds a click handler playing the sound.
 */
#include "game/ui/ClickSound.h"

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/ui/UIHooks.h"

void ClickSound::GiveEveryButton() {
  engine::Button::SetOnAwake([](engine::Button& button) {
    engine::Node& node = button.GetNode();
    // A button that already carries the component is skipped, since a second one would play the
    // sound twice per click.
    if (node.GetComponent<ClickSound>() == nullptr) node.AddComponent<ClickSound>();
  });
}

void ClickSound::Awake() {
  auto* button = GetNode().GetComponent<engine::Button>();
  if (button == nullptr) {
    engine::Log::Error("No button component");
    return;
  }
  button->onClick.Add([] { UIHooks::Get().CallPlayUI(UISoundType::Click); });
}
