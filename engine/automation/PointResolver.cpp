/*
 * Asks the added resolvers in turn and takes the first answer; when none has one, a node with a
 * sprite is placed through the main camera.
 */
#include "engine/automation/PointResolver.h"

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
// Built on first use, so a resolver can be added while other static objects are still being set
// up.
std::vector<PointResolvers::Resolver>& List() {
  static std::vector<PointResolvers::Resolver> l;
  return l;
}

std::optional<Vec2> SpritePoint(const Node& node) {
  Camera* cam = Camera::Main();
  if (!cam || !node.GetComponent<SpriteRenderer>()) return std::nullopt;
  Vec2 c[4];
  node.GetComponent<SpriteRenderer>()->WorldCorners(c);
  Vec2 mid = (c[0] + c[2]) * 0.5f;
  Vec3 s = cam->WorldToScreenPoint({mid.x, mid.y, 0});
  return Vec2{s.x, s.y};
}
}  // namespace

// Goes in front, so the resolver added last is asked first.
void PointResolvers::Add(Resolver resolver) { List().insert(List().begin(), std::move(resolver)); }

std::optional<Vec2> PointResolvers::Resolve(const Node& node) {
  for (auto& r : List())
    if (auto p = r(node)) return p;
  return SpritePoint(node);
}

}  // namespace engine
