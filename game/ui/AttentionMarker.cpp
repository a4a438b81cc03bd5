/*
 * Builds a looping marker out of an optional ring and a pointing hand, both animated by one clip
 * on the marker node. For reuses a live marker found among the target's children and otherwise
 * calls Build. The marker comes back inactive, so the caller decides when it shows.
 */
#include "game/ui/AttentionMarker.h"

#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIStyle.h"

using namespace engine;
using namespace UIStyle;

namespace {

constexpr float kRingMargin = 16;
constexpr float kHandSize = 130;
// How far the hand's fingertip stands off the target's edge, and how far it bobs towards it.
constexpr float kHandGap = 8;
constexpr float kBob = 26;

}  // namespace

Node* AttentionMarker::For(Node* target, Side side, Ring ring) {
  if (target == nullptr) return nullptr;
  // A marker already destroyed can still be among the children, so it is skipped. When a live one
  // is found, side and ring are ignored.
  for (size_t i = 0; i < target->ChildCount(); ++i)
    if (target->Child(i)->Name() == kNodeName && !target->Child(i)->IsDestroyed())
      return target->Child(i);
  return Build(target, side, ring);
}

Node* AttentionMarker::Build(Node* parent, Side side, Ring ring) {
  Node* marker = Ui(parent, kNodeName);
  Rt(marker)->Stretch();
  auto* anim = marker->AddComponent<Animator>();
  AnimationClip clip("Attention");
  clip.wrap = AnimationClip::Wrap::Loop;

  if (ring != Ring::None) {
    Node* r = Ui(marker, "Ring");
    // Negative insets push the ring 16 units outside the target on every side.
    Rt(r)->Stretch(-kRingMargin, -kRingMargin, -kRingMargin, -kRingMargin);
    auto* img = r->AddComponent<Image>();
    img->shape = ring == Ring::Round ? Image::Shape::Circle : Image::Shape::RoundedRect;
    img->cornerRadius = 60;
    img->color = Color(255, 214, 90, 40);
    img->outlineWidth = 9;
    img->outlineColor = kGold;
    img->shadow = {Color(255, 200, 60, 150), {0, 0}, 26, 4};
    img->raycastTarget = false;
    clip.Scale("Ring", {{0, {1, 1}}, {0.5f, {1.07f, 1.07f}}, {1.0f, {1, 1}}}, Ease::InOutQuad);
  }

  // The fingertip rests on the target's edge on the hand's side.
  const PointingFinger place = PointingFinger::For(side);
  Node* hand = Ui(marker, "Hand");
  RectTransform* rt = Rt(hand);
  // The anchor mirrors the fingertip: a tip at (0.5, 0) of the picture meets the target at (0.5,
  // 1), its top edge. With the pivot on the tip too, anchoredPosition moves the fingertip itself.
  rt->anchorMin = rt->anchorMax = Vec2{1 - place.tip.x, 1 - place.tip.y};
  rt->pivot = place.tip;
  rt->sizeDelta = {kHandSize, kHandSize};
  const Vec2 rest{-place.towards.x * kHandGap, -place.towards.y * kHandGap};
  const Vec2 away{rest.x - place.towards.x * kBob, rest.y - place.towards.y * kBob};
  rt->anchoredPosition = away;
  auto* picture = hand->AddComponent<Image>();
  picture->SetPicture(place.picture);
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  // The clip finds its nodes by name, so "Hand" and "Ring" must match the names given above.
  clip.Position("Hand", {{0, away}, {0.5f, rest}, {1.0f, away}}, Ease::InOutQuad);

  anim->AddClip(clip);
  anim->Play("Attention");
  marker->SetActive(false);
  return marker;
}
