#pragma once
// EntityView: what every board entity's view shares (creatures, bubbles, killable creatures):
// its node, its sprite, collider and animator, the board context it was set up with, the x it
// started from while the board slides during an epoch switch, the depth order (lower on the
// board is drawn in front), the press and release entry points that the game manager's input
// calls, and the drag: a finger that pressed the entity carries it until it lifts.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

struct BoardViewContext;
namespace engine {
class Animator;
class Node;
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace engine

class EntityView : public engine::Component {
 public:
  engine::Node& t() const { return GetNode(); }
  engine::Node& go() const { return GetNode(); }
  engine::SpriteRenderer* sr() const { return sr_; }
  engine::Animator* anim = nullptr;
  bool offsetStartInited = false;
  float offsetStartX = 0;

  // The drag and the walk between random points, for creatures and killable creatures.
  bool followMouse = false;
  int followTouchId = -1;
  engine::Vec2 prevTouchPosition;
  engine::Vec3 clickOffset;
  float timeFromPreviousClick = 0;
  engine::Vec3 targetPoint;
  float stayTime = 0;
  bool followingTargetPoint = false;
  double initTime = 0;

  // Test switch: while false no entity wanders or taps itself (scripts that place creatures at
  // exact points).
  static inline bool wanderingEnabled = true;

  // The board this entity is on; set by the board view before the entity's Init, cleared when
  // it goes back to its pool.
  void Attach(const BoardViewContext* context) { context_ = context; }
  void Detach() { context_ = nullptr; }
  const BoardViewContext* Context() const { return context_; }

  virtual void Place(engine::Vec3 position);
  // Sorts by world y, highest first: the other's y against this one's.
  int CompareTo(const EntityView& other) const;

  void _OnMouseDown(int touchId) { mouseDown(touchId); }
  void _OnMouseUp(int touchId) { mouseUp(touchId); }

  // A random point of the board in the camera's view (BoardViewContext::RandomPointInView).
  engine::Vec3 RandomBoardPoint() const;
  // The world point of a touch by finger id, or nothing when that finger is not down.
  bool TouchWorldPoint(int touchId, engine::Vec3& world, engine::Vec2* screen = nullptr) const;

 protected:
  enum class DragStep {
    None,   // not carried
    Moved,  // carried: the entity follows the finger
    Lost,   // every finger lifted: the drag ends here
  };

  void Awake() override;
  void Update() override;
  virtual void mouseUp(int /*touchId*/) {}
  virtual void mouseDown(int /*touchId*/) {}
  // The entity's own frame step, after the base one.
  virtual void Step(float /*dt*/) {}

  // A fresh start for a view out of its pool: the spawn time, a random first passive tap and
  // rest, no drag and no walk.
  void ResetWalkAndDrag();
  // Presses and releases in the first tenth of a second after the spawn are ignored.
  bool JustSpawned() const;
  // The finger that pressed at world / screen now carries the entity.
  void StartDrag(int touchId, engine::Vec3 world, engine::Vec2 screen);
  void StopDrag();
  DragStep FollowFinger();

  const BoardViewContext* context_ = nullptr;
  engine::SpriteRenderer* sr_ = nullptr;
  engine::PolygonCollider2D* collider_ = nullptr;
  float wobble_ = 0;
};
