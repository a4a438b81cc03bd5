/*
 * Blocks taps by turning on the raycast flag of a clear image and turning it off again from a
 * delayed callback.
 */
#include "game/ui/AntiClick.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Core.h"

void AntiClick::Awake() {
  engine::Node& node = GetNode();
  if (auto* rt = node.GetComponent<engine::RectTransform>()) rt->Stretch();
  image_ = node.GetComponent<engine::Image>();
  if (image_ == nullptr) image_ = node.AddComponent<engine::Image>();
  image_->color = engine::Color::Clear();
  image_->raycastTarget = false;
}

void AntiClick::Activate() {
  // Activate may come before Awake has run, so the image is set up here if it is still missing.
  if (image_ == nullptr) Awake();
  image_->raycastTarget = true;
  std::weak_ptr<bool> alive = alive_;
  engine::Image* image = image_;
  Core::WaitBefore(_awaitTime, [alive, image] {
    if (auto a = alive.lock(); a && *a) image->raycastTarget = false;
  });
}

bool AntiClick::IsBlocking() const {
  return image_ != nullptr && image_->raycastTarget;
}
