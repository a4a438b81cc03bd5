/*
 * Keeps one page visible and its button unpressable, with Click as the single place where the
 * current tab changes.
 */
#include "game/ui/Tabs.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

void Tabs::OnEnable() {
  if (!Valid()) return;
  // The buttons are wired the first time the strip is enabled, once its builder has set them.
  if (!wired_) {
    wired_ = true;
    // Each handler keeps its index, not its button, so the order of buttons must not change after
    // wiring.
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i] != nullptr) buttons[i]->onClick.Add([this, i] { Click(static_cast<int>(i)); });
  }
  if (CurrentTab >= 0 && CurrentTab < static_cast<int>(buttons.size())) Click(CurrentTab);
}

void Tabs::Click(int index) {
  // A bad index returns before anything is hidden, so the current page stays visible.
  if (!Valid() || index < 0 || index >= static_cast<int>(buttons.size())) return;
  for (engine::Node* c : contents)
    if (c != nullptr) c->SetActive(false);
  for (engine::Button* b : buttons)
    if (b != nullptr) b->interactable = true;
  CurrentTab = index;
  if (buttons[static_cast<size_t>(index)] != nullptr)
    buttons[static_cast<size_t>(index)]->interactable = false;
  if (contents[static_cast<size_t>(index)] != nullptr)
    contents[static_cast<size_t>(index)]->SetActive(true);
}
