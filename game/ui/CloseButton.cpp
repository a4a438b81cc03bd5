/*
 * Looks up the enclosing window once, on awake, and stores it for both the accessor and the click
 * handler; without a button or a window no handler is added.
 */
#include "game/ui/CloseButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/ui/UIBase.h"

void CloseButton::Awake() {
  engine::Node* parent = GetNode().Parent();
  window_ = parent != nullptr ? parent->GetComponentInParent<UIBase>() : nullptr;
  auto* button = GetNode().GetComponent<engine::Button>();
  if (button == nullptr || window_ == nullptr) return;
  UIBase* window = window_;
  button->onClick.Add([window] { window->Hide(); });
}
