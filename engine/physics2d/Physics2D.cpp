/*
 * Answers which colliders lie under a world point. Colliders enter a shared registry when enabled
 * and leave it when disabled. A query walks that list, lets Hits filter each entry and record its
 * sort keys, then uses InFront to pick the best hit or sort them all.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Holds plain pointers and owns nothing, so a collider must be unregistered before it is freed.
std::vector<PolygonCollider2D*>& Registry() {
  static std::vector<PolygonCollider2D*> r;
  return r;
}

struct Hit {
  PolygonCollider2D* collider;
  int sortingOrder;
  float z;
  uint64_t enableOrder;
};

// Each enable takes a new number, so two registered colliders never tie and the order does not
// depend on how the sort treats equals.
bool InFront(const Hit& a, const Hit& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.z != b.z) return a.z < b.z;
  return a.enableOrder > b.enableOrder;
}

// Destroy() is deferred to the end of the frame; a node on its way out takes no more touches.
bool BeingDestroyed(const PolygonCollider2D& c) {
  if (c.IsDestroyed()) return true;
  for (const Node* n = &c.GetNode(); n; n = n->Parent())
    if (n->IsDestroyed()) return true;
  return false;
}

bool Hits(PolygonCollider2D& c, Vec2 world, Hit& out) {
  // The point test comes last, so colliders that are disabled or on their way out skip the
  // geometry. out is written only on a hit.
  if (!c.IsActiveAndEnabled() || BeingDestroyed(c) || !c.OverlapPoint(world)) return false;
  out = {&c, c.SortingOrder(), c.GetNode().Position().z, c.EnableOrder()};
  return true;
}

}  // namespace

PolygonCollider2D* Physics2D::OverlapPoint(Vec2 world) {
  Hit best{}, hit{};
  for (PolygonCollider2D* c : Registry())
    if (Hits(*c, world, hit) && (!best.collider || InFront(hit, best))) best = hit;
  return best.collider;
}

std::vector<PolygonCollider2D*> Physics2D::OverlapPointAll(Vec2 world) {
  std::vector<PolygonCollider2D*> out;
  OverlapPointAll(world, out);
  return out;
}

size_t Physics2D::OverlapPointAll(Vec2 world, std::vector<PolygonCollider2D*>& results) {
  results.clear();
  // Kept between calls to reuse its memory, so two calls must not run at the same time.
  static std::vector<Hit> hits;
  hits.clear();
  Hit hit{};
  for (PolygonCollider2D* c : Registry())
    if (Hits(*c, world, hit)) hits.push_back(hit);
  std::sort(hits.begin(), hits.end(), InFront);
  for (const Hit& h : hits) results.push_back(h.collider);
  return results.size();
}

// Enabling or disabling a collider changes this very list, so do neither while looping over it.
const std::vector<PolygonCollider2D*>& Physics2D::Colliders() {
  return Registry();
}

void Physics2D::Register(PolygonCollider2D* collider) {
  Registry().push_back(collider);
}

void Physics2D::Unregister(PolygonCollider2D* collider) {
  std::erase(Registry(), collider);
}

}  // namespace engine
