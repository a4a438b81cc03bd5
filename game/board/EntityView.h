#pragma once
// EntityView: what every board entity's view shares (creatures, bubbles, killable creatures):
// its node, its sprite, the x it started from while the board slides during an epoch switch,
// the depth order (lower on the board is drawn in front), and the press and release entry
// points that the game manager's input calls.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {
class SpriteRenderer;
class Node;
}  // namespace engine

class EntityView : public engine::Component {
 public:
  engine::Node& t() const { return GetNode(); }
  engine::Node& go() const { return GetNode(); }
  engine::SpriteRenderer* sr() const { return sr_; }
  bool offsetStartInited = false;
  float offsetStartX = 0;

  virtual void Place(engine::Vec3 position);
  // Sorts by world y, highest first: the other's y against this one's.
  int CompareTo(const EntityView& other) const;

  void _OnMouseDown(int touchId) { mouseDown(touchId); }
  void _OnMouseUp(int touchId) { mouseUp(touchId); }

  // The world point of a touch by finger id, or nothing when that finger is not down.
  static bool TouchWorldPoint(int touchId, engine::Vec3& world, engine::Vec2* screen = nullptr);

 protected:
  void Awake() override;
  void Update() override;
  virtual void mouseUp(int /*touchId*/) {}
  virtual void mouseDown(int /*touchId*/) {}
  // The entity's own frame step, after the base one.
  virtual void Step(float /*dt*/) {}

  engine::SpriteRenderer* sr_ = nullptr;
};
