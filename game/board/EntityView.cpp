#include "game/board/EntityView.h"

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/board/GameManager.h"

void EntityView::Awake() {
  sr_ = GetNode().GetComponent<engine::SpriteRenderer>();
}

void EntityView::Place(engine::Vec3 position) {
  GetNode().SetLocalPosition(position);
}

int EntityView::CompareTo(const EntityView& other) const {
  float mine = GetNode().Position().y;
  float theirs = other.GetNode().Position().y;
  if (theirs > mine) return 1;
  if (theirs < mine) return -1;
  return 0;
}

bool EntityView::TouchWorldPoint(int touchId, engine::Vec3& world, engine::Vec2* screen) {
  const engine::Touch* touch = engine::Input::FindTouch(touchId);
  engine::Camera* cam = GameManager::Camera();
  if (!touch || !cam) return false;
  world = cam->ScreenToWorldPoint({touch->position.x, touch->position.y, 0});
  world.z = 0;
  if (screen) *screen = touch->position;
  return true;
}

void EntityView::Update() {
  if (!offsetStartInited) offsetStartX = GetNode().LocalPosition().x;
  Step(engine::Time::DeltaTime());
}
