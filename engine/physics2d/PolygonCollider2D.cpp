/*
 * Gives a node a touch shape and tests points against it. Rebuild fits the shape to the sprite's
 * picture through the shared cache, while SetPaths and SetShape install a given one; fromSprite_
 * records which applies. A world point is taken into local units, mirrored for flips and then
 * tested. Enabling registers the collider with Physics2D and disabling removes it.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonShapeCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
uint64_t g_enableCounter = 0;

const PolygonShape& EmptyShape() {
  static const PolygonShape empty;
  return empty;
}
}  // namespace

void PolygonCollider2D::Rebuild() {
  const SpriteRenderer* sprite = GetNode().GetComponent<SpriteRenderer>();
  TexturePtr texture = sprite ? sprite->texture : nullptr;
  if (!texture) {
    shape_.reset();
    // Still counts as fitted from the sprite, so a picture added later is picked up at the next
    // enable.
    fromSprite_ = true;
    fittedRaw_ = nullptr;
    fittedTexture_.reset();
    return;
  }
  // Flips and centre are refreshed before the early return because they act on the tested point,
  // not on the shape; changing a flip needs no new fit.
  flipX_ = sprite->flipX;
  flipY_ = sprite->flipY;
  Vec2 size = sprite->LocalSize();
  // The pivot is the local origin. With pivot (0, 0) and size (2, 1) the centre is (1, 0.5); with
  // pivot (0.5, 0.5) it is the origin.
  pictureCentre_ = {(0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y};
  // A new texture can get the address of a freed one. The weak pointer tells them apart without
  // keeping the old texture alive.
  bool unchanged = fromSprite_ && shape_ && fittedRaw_ == texture.get() &&
                   fittedTexture_.lock() == texture && fittedPpu_ == sprite->pixelsPerUnit &&
                   fittedPivot_ == sprite->pivot && fittedOptions_ == fit;
  if (unchanged) return;
  shape_ = PolygonShapeCache::Get(texture, sprite->pixelsPerUnit, sprite->pivot, fit);
  fromSprite_ = true;
  fittedTexture_ = texture;
  fittedRaw_ = texture.get();
  fittedPpu_ = sprite->pixelsPerUnit;
  fittedPivot_ = sprite->pivot;
  fittedOptions_ = fit;
}

void PolygonCollider2D::SetPaths(std::vector<Path2D> paths) {
  SetShape(std::make_shared<const PolygonShape>(std::move(paths)));
}

void PolygonCollider2D::SetShape(std::shared_ptr<const PolygonShape> shape) {
  shape_ = std::move(shape);
  fromSprite_ = false;
  // Given paths are already in local units, so flips left from an earlier sprite must not mirror
  // them.
  flipX_ = flipY_ = false;
  fittedRaw_ = nullptr;
  fittedTexture_.reset();
}

const PolygonShape& PolygonCollider2D::Shape() const {
  return shape_ ? *shape_ : EmptyShape();
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
  if (!shape_ || shape_->Empty()) return false;
  Affine2D m = GetNode().WorldMatrix();
  // A node squashed flat covers no area (and has no inverse).
  if (m.a * m.d - m.b * m.c == 0) return false;
  return OverlapLocalPoint(m.Inverse().Apply(world));
}

bool PolygonCollider2D::OverlapLocalPoint(Vec2 local) const {
  if (!shape_) return false;
  // A flipped sprite is drawn mirrored about the middle of its picture; the shape is fitted to
  // the unflipped picture, so the point is mirrored instead.
  if (flipX_) local.x = 2 * pictureCentre_.x - local.x;
  // Reflection about the centre: with the centre at 0.5, a point at 0.25 is tested at 0.75.
  if (flipY_) local.y = 2 * pictureCentre_.y - local.y;
  return shape_->Contains(local);
}

int PolygonCollider2D::SortingOrder() const {
  const SpriteRenderer* sprite = GetNode().GetComponent<SpriteRenderer>();
  return sprite ? sprite->sortingOrder : 0;
}

void PolygonCollider2D::OnEnable() {
  // A shape given by SetPaths or SetShape is left alone, so it survives disabling and enabling.
  if (fromSprite_) Rebuild();
  // Numbered right before being appended, which keeps the registry in rising enable order.
  enableOrder_ = ++g_enableCounter;
  Physics2D::Register(this);
}

void PolygonCollider2D::OnDisable() {
  Physics2D::Unregister(this);
}

}  // namespace engine
