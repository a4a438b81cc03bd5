/*
 * Ties the show and hide events of the window on the same node to UI sounds.
 */
#include "game/ui/PopupSound.h"

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIHooks.h"

void PopupSound::Awake() {
  window_ = GetNode().GetComponent<UIBase>();
  if (window_ == nullptr) {
    engine::Log::Error("no ui component");
    return;
  }
  // Audio is checked at each event, not here, so a manager that appears later is still used.
  window_->onShow.Subscribe(this, [] {
    if (UIHooks::Get().HasAudio()) UIHooks::Get().CallPlayUI(UISoundType::PopupShow);
  });
  window_->onHide.Subscribe(this, [] {
    if (UIHooks::Get().HasAudio()) UIHooks::Get().CallPlayUI(UISoundType::PopupHide);
  });
}
