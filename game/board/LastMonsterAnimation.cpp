/*
 * Flies one creature picture across the canvas. Awake builds the hidden picture node and registers
 * the component as Instance, the static Show sets the path and starts the flight, and Update moves
 * and scales the picture until it hides it again. There is a single picture, so calling Show
 * during a flight restarts it with the new creature and path.
 */
#include "game/board/LastMonsterAnimation.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardHooks.h"
#include "game/config/GameData.h"

void LastMonsterAnimation::Awake() {
  Instance = this;
  canvas_ = GetNode().GetComponentInParent<engine::Canvas>();
  engine::Node* fly = GetNode().CreateChild("FlyingCreature");
  moveObject = fly->AddComponent<engine::RectTransform>();
  // Anchoring to the canvas corner makes anchoredPosition count from there, as the points computed
  // in Show do.
  moveObject->anchorMin = moveObject->anchorMax = {0, 0};
  moveObject->sizeDelta = {190, 190};
  monsterImage = fly->AddComponent<engine::Image>();
  monsterImage->preserveAspect = true;
  monsterImage->raycastTarget = false;
  fly->SetActive(false);
}

void LastMonsterAnimation::OnDestroy() {
  // Clears the pointer only if it is still this component, so a later instance stays registered.
  if (Instance == this) Instance = nullptr;
}

// Joins the curve's points with straight lines, and they must be in rising order of time. With the
// default curve, t = 0.15 lies halfway between 1.0 and 1.6 and gives 1.3. Times outside the curve
// take the nearest end's scale, and an empty curve gives 1.
float LastMonsterAnimation::EvaluateScale(float t) const {
  if (scaleCurve.empty()) return 1;
  if (t <= scaleCurve.front().first) return scaleCurve.front().second;
  for (size_t i = 1; i < scaleCurve.size(); ++i) {
    if (t <= scaleCurve[i].first) {
      float span = scaleCurve[i].first - scaleCurve[i - 1].first;
      float k = span > 0 ? (t - scaleCurve[i - 1].first) / span : 1;
      return scaleCurve[i - 1].second + (scaleCurve[i].second - scaleCurve[i - 1].second) * k;
    }
  }
  return scaleCurve.back().second;
}

void LastMonsterAnimation::Show(int creatureId, engine::Vec3 worldPosition) {
  LastMonsterAnimation* self = Instance;
  engine::Camera* cam = !self ? nullptr : self->camera ? self->camera : engine::Camera::Main();
  // Without an instance, a camera or a canvas the call does nothing.
  if (!self || !cam || !self->canvas_) return;
  engine::Vec2 size = self->canvas_->Size();
  engine::Vec3 viewport = cam->WorldToViewportPoint(worldPosition);
  self->from = {viewport.x * size.x, viewport.y * size.y};
  const EpochData* epoch = board::Data().Epochs.FindByCreatureId(creatureId);
  std::optional<engine::Vec2> target;
  if (epoch && BoardHooks::Get().EpochIconScreenPoint)
    target = BoardHooks::Get().EpochIconScreenPoint(epoch->id);
  self->to = target ? self->canvas_->ScreenToCanvas(*target) : engine::Vec2{size.x * 0.5f, 150};
  self->moveT = 0;
  self->move = true;
  self->monsterImage->SetPicture(board::CreaturePicture(creatureId));
  self->moveObject->anchoredPosition = self->from;
  self->moveObject->GetNode().SetActive(true);
}

void LastMonsterAnimation::Update() {
  if (!move) return;
  moveT += 1.25f * engine::Time::DeltaTime();
  // The clamped copy keeps a long frame from carrying the picture past its target: a moveT of 1.1
  // is drawn at 1.
  float t = std::clamp(moveT, 0.0f, 1.0f);
  moveObject->anchoredPosition = from + (to - from) * t;
  moveObject->GetNode().SetLocalScale(EvaluateScale(t));
  if (moveT >= 1) {
    move = false;
    moveObject->GetNode().SetActive(false);
  }
}
