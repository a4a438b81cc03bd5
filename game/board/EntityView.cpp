/*
 * Gives board entities their shared footing: cached components, depth order, touch to world
 * conversion and the drag. A view fresh from its pool goes through ResetWalkAndDrag, which sets
 * the spawn time that JustSpawned reads. StartDrag then records the finger and the grab offset,
 * and FollowFinger uses both to move the node until StopDrag clears them. Camera lookups go
 * through the attached context and fall back to the main camera when there is none.
 */
#include "game/board/EntityView.h"

#include "engine/io/Random.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardViewContext.h"

void EntityView::Awake() {
  sr_ = GetNode().GetComponent<engine::SpriteRenderer>();
  anim = GetNode().GetComponent<engine::Animator>();
  collider_ = GetNode().GetComponent<engine::PolygonCollider2D>();
}

void EntityView::Place(engine::Vec3 position) {
  GetNode().SetLocalPosition(position);
}

int EntityView::CompareTo(const EntityView& other) const {
  // With this entity at y 2 and the other at y 5 the result is 1, so this one sorts later. Equal
  // heights give 0 and leave the order to the sort.
  float mine = GetNode().Position().y;
  float theirs = other.GetNode().Position().y;
  if (theirs > mine) return 1;
  if (theirs < mine) return -1;
  return 0;
}

engine::Vec3 EntityView::RandomBoardPoint() const {
  if (context_) return context_->RandomPointInView();
  return BoardViewContext{}.RandomPointInView();
}

bool EntityView::TouchWorldPoint(int touchId, engine::Vec3& world, engine::Vec2* screen) const {
  const engine::Touch* touch = engine::Input::FindTouch(touchId);
  engine::Camera* cam = context_ ? context_->Camera() : engine::Camera::Main();
  // On failure world and screen keep their old values, so callers must test the result before
  // using them.
  if (!touch || !cam) return false;
  world = cam->ScreenToWorldPoint({touch->position.x, touch->position.y, 0});
  world.z = 0;
  if (screen) *screen = touch->position;
  return true;
}

void EntityView::ResetWalkAndDrag() {
  initTime = engine::Time::TimeSinceStart();
  // These draws come from the random source the whole board shares, so adding or reordering one
  // changes what later callers get.
  engine::Random& rng = board::Rng();
  timeFromPreviousClick = rng.Range(-3.0f, 3.0f);
  stayTime = rng.Range(3.0f, 10.0f);
  wobble_ = rng.Range(0.0f, 6.28f);
  followingTargetPoint = false;
  followMouse = false;
  followTouchId = -1;
  offsetStartInited = false;
}

bool EntityView::JustSpawned() const {
  return engine::Time::TimeSinceStart() - initTime < 0.1;
}

void EntityView::StartDrag(int touchId, engine::Vec3 world, engine::Vec2 screen) {
  followMouse = true;
  followTouchId = touchId;
  engine::Vec3 p = GetNode().Position();
  // Keeping the distance between finger and node stops the entity from jumping to centre itself
  // under the finger.
  clickOffset = {world.x - p.x, world.y - p.y, 0};
  prevTouchPosition = screen;
}

void EntityView::StopDrag() {
  followMouse = false;
  followTouchId = -1;
}

EntityView::DragStep EntityView::FollowFinger() {
  if (!followMouse) return DragStep::None;
  if (engine::Input::TouchCount() == 0) {
    StopDrag();
    return DragStep::Lost;
  }
  const engine::Touch* touch = engine::Input::FindTouch(followTouchId);
  if (!touch) return DragStep::None;
  // The finger's path is summed from its deltas, starting at the press point given to StartDrag.
  prevTouchPosition += touch->deltaPosition;
  engine::Camera* cam = context_ ? context_->Camera() : engine::Camera::Main();
  if (cam) {
    engine::Vec3 w = cam->ScreenToWorldPoint({prevTouchPosition.x, prevTouchPosition.y, 0});
    engine::Vec3 p = GetNode().LocalPosition();
    GetNode().SetLocalPosition({w.x - clickOffset.x, w.y - clickOffset.y, p.z});
  }
  return DragStep::Moved;
}

void EntityView::Update() {
  // The start x follows the node until offsetStartInited is set, then stays frozen. It is read
  // before Step, so this frame's movement is not in it yet.
  if (!offsetStartInited) offsetStartX = GetNode().LocalPosition().x;
  Step(engine::Time::DeltaTime());
}
