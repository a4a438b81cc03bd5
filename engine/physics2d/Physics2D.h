#pragma once
// Point queries against the touch shapes of the scene: every PolygonCollider2D that is active and
// enabled (and whose node is not being destroyed this frame). "In front" follows drawing: the
// higher sorting order of the node's SpriteRenderer first (0 for a collider without a sprite),
// then the nearer node (smaller world z), then the collider enabled last.
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class PolygonCollider2D;

class Physics2D {
 public:
  // The front-most collider under a world point, or nullptr. Allocates nothing.
  static PolygonCollider2D* OverlapPoint(Vec2 world);
  // Every collider under a world point, front first.
  static std::vector<PolygonCollider2D*> OverlapPointAll(Vec2 world);
  // The same into a caller's list (cleared first), to reuse its memory; returns the count.
  static size_t OverlapPointAll(Vec2 world, std::vector<PolygonCollider2D*>& results);

  // The colliders queries look at, in enable order.
  static const std::vector<PolygonCollider2D*>& Colliders();

 private:
  friend class PolygonCollider2D;
  static void Register(PolygonCollider2D* collider);
  static void Unregister(PolygonCollider2D* collider);
};

}  // namespace engine
