#pragma once
// UIBase: every screen and popup of the game is a window, a component of this kind on a node
// under the interface root. Windows are built once with the Preload scene and only ever shown
// and hidden. A window sets itself up the first time it exists (or is first shown or hidden,
// whichever comes first): it stretches over its parent and hides, so every window starts closed.
//
// Showing activates the node and plays a show clip on the window's animator: "SimpleShow" (a
// fade), "SimpleShowInsta" (at once, when instaShow is set) or "PopupShow" (a pop) for popups.
// There is no hide clip: hiding deactivates the node, and its canvas group's alpha drops to 0 so
// the next show starts from transparent. Showing an open window or hiding a closed one does
// nothing, not even raising onShow or onHide again.
//
// Which windows show at once, pop up or close with the back key is scene data
// (assets/Scenes/Preload.json), set on each window when the interface is built.
#include <string>

#include "engine/scene/Component.h"
#include "game/core/Event.h"

namespace engine {
class RectTransform;
class Animator;
class CanvasGroup;
}  // namespace engine

enum class AnimationType { Simple = 0, Popup = 1 };

class UIBase : public engine::Component {
 public:
  bool instaShow = false;
  Event<> onShow{"UIBase.onShow"};
  Event<> onHide{"UIBase.onHide"};
  bool Active() const { return active_; }
  engine::RectTransform* rt = nullptr;
  engine::Animator* anim = nullptr;
  AnimationType animType = AnimationType::Simple;
  bool HideWithBackButton = false;
  engine::CanvasGroup* cnvGroup = nullptr;
  bool inited = false;
  // The window manager's name for this window ("creatures"), from the scene data.
  std::string field;

  // One-time setup after the configuration is loaded (UICore.Init calls it).
  virtual void Init() {}
  virtual void Show();
  virtual void Hide();
  // Show() for true, Hide() for false.
  void SetActive(bool active);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void FirstTimeSetup();
  bool active_ = false;
};
