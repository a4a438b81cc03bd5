#pragma once
// The touch shape of a node: a PolygonShape in the node's local units, fitted to the picture of
// the node's SpriteRenderer (placed with the sprite's pixels per unit, pivot and flips), or given
// as paths. Point queries (Physics2D) see it while it is active and enabled.
//
// The fit follows the sprite only when asked: call Rebuild() after changing the sprite's picture,
// pixels per unit, pivot or flips. Enabling the collider rebuilds too. Rebuild() is cheap when
// nothing changed, and shapes are shared per picture, so a pooled view re-initialised with the
// same picture costs no fit.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics2d/PolygonShape.h"
#include "engine/scene/Component.h"

namespace engine {

class Texture;

class PolygonCollider2D : public Component {
 public:
  // How Rebuild() fits the sprite's picture.
  FitOptions fit;

  // Fits the node's sprite again if its picture, pixels per unit, pivot or flips changed since
  // the last fit, or if the shape was given by SetPaths/SetShape. A node without a sprite or a
  // sprite without a picture gets an empty shape, which nothing hits.
  void Rebuild();
  // Uses these paths (local units, y up) instead of the sprite's picture until the next
  // Rebuild(). They combine with non-zero winding: a path turning the other way inside another
  // one cuts a hole.
  void SetPaths(std::vector<Path2D> paths);
  void SetShape(std::shared_ptr<const PolygonShape> shape);
  const PolygonShape& Shape() const;

  // Whether a world point falls inside the shape (edges included), through the node's current
  // inverse world transform. Ignores whether the collider is enabled.
  bool OverlapPoint(Vec2 world) const;
  bool OverlapLocalPoint(Vec2 local) const;

  // The sorting order of the node's sprite, 0 without one.
  int SortingOrder() const;
  // Grows with every enable: among equal sorting order and depth, the later one is in front.
  uint64_t EnableOrder() const { return enableOrder_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const PolygonShape> shape_;
  bool fromSprite_ = true;
  // What the current shape was fitted from, to skip refits.
  std::weak_ptr<Texture> fittedTexture_;
  const Texture* fittedRaw_ = nullptr;
  float fittedPpu_ = 0;
  Vec2 fittedPivot_{};
  FitOptions fittedOptions_{};
  bool flipX_ = false, flipY_ = false;
  Vec2 pictureCentre_{};
  uint64_t enableOrder_ = 0;
};

}  // namespace engine
