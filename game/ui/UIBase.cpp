/*
 * Opens and closes a window by switching its node, with active_ deciding whether a call changes
 * anything and Awake, Show and Hide each running the setup if it has not happened yet.
 */
#include "game/ui/UIBase.h"

#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

void UIBase::Awake() {
  if (!inited) FirstTimeSetup();
}

void UIBase::FirstTimeSetup() {
  inited = true;
  engine::Node& node = GetNode();
  rt = node.GetComponent<engine::RectTransform>();
  if (rt) rt->Stretch();
  cnvGroup = node.GetComponent<engine::CanvasGroup>();
  anim = node.GetComponent<engine::Animator>();
  // Claimed as open so that Hide does not return early and really switches the node off. The call
  // is virtual, so an override runs during setup too.
  active_ = true;
  Hide();
}

void UIBase::Show() {
  if (!inited) FirstTimeSetup();
  if (active_) return;
  GetNode().SetActive(true);
  active_ = true;
  if (anim) {
    if (animType == AnimationType::Simple) {
      if (instaShow) {
        if (cnvGroup) cnvGroup->alpha = 1;
        anim->Play("SimpleShowInsta");
      } else {
        anim->Play("SimpleShow");
      }
    } else {
      anim->Play("PopupShow");
    }
  } else if (cnvGroup) {
    cnvGroup->alpha = 1;
  }
  onShow.Raise();
}

void UIBase::Hide() {
  if (!inited) FirstTimeSetup();
  if (!active_) return;
  GetNode().SetActive(false);
  active_ = false;
  onHide.Raise();
}

void UIBase::SetActive(bool active) {
  if (active)
    Show();
  else
    Hide();
}

void UIBase::OnDisable() {
  if (cnvGroup) cnvGroup->alpha = 0;
}
