/*
 * Keeps a list of owners that want the dim layer and shows the layer while the list is not empty.
 * Hold switches the layer on or off at once, and Update only moves its opacity toward the goal. So
 * showing fades in over 0.2 seconds, while releasing the last hold hides the layer without a fade.
 */
#include "game/ui/TutorialOverlay.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickShield.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIStyle.h"

using namespace engine;

namespace {

constexpr float kFadePerSecond = 5;

}  // namespace

TutorialOverlay* TutorialOverlay::Build(Node& root) {
  Node* node = UIStyle::Ui(&root, kNodeName);
  UIStyle::Rt(node)->Stretch();
  auto* canvas = node->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kSortingOrder;
  auto* overlay = node->AddComponent<TutorialOverlay>();
  // Only this child is switched on and off; the node with the canvas and the component stays as it
  // is.
  Node* layer = UIStyle::Ui(node, "Dim");
  UIStyle::Rt(layer)->Stretch();
  overlay->group_ = layer->AddComponent<CanvasGroup>();
  overlay->group_->alpha = 0;
  auto* shield = layer->AddComponent<ClickShield>();
  shield->color = Color(10, 8, 30, 175);
  overlay->layer_ = layer;
  layer->SetActive(false);
  return overlay;
}

// An owner is listed at most once, so repeating a call changes nothing and one release ends its
// hold. The pointer serves only as an identity, so it must be the same one in both calls.
void TutorialOverlay::Hold(const void* owner, bool shown) {
  auto it = std::find(holders_.begin(), holders_.end(), owner);
  if (shown && it == holders_.end()) holders_.push_back(owner);
  if (!shown && it != holders_.end()) holders_.erase(it);
  // It catches taps from the first frame it is wanted and lets them through at once when it is
  // not; the next showing fades in again.
  if (layer_) layer_->SetActive(Shown());
  if (!Shown() && group_) group_->alpha = 0;
}

void TutorialOverlay::Step(float dt) {
  if (!group_) return;
  const float target = Shown() ? 1.0f : 0.0f;
  // A frame of 0.1 seconds moves the opacity by 0.5; min and max below stop it at the goal.
  const float by = kFadePerSecond * dt;
  group_->alpha = group_->alpha < target ? std::min(target, group_->alpha + by)
                                         : std::max(target, group_->alpha - by);
}

void TutorialOverlay::Update() {
  Step(Time::DeltaTime());
}
