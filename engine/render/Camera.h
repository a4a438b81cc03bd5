#pragma once
// An orthographic camera looking down the z axis at its node's (x, y). Orthographic size is half
// the visible height in world units. Screen points are pixels from the top left (y down);
// viewport points run from (0, 0) at the bottom left to (1, 1) at the top right; world y is up.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor = Color::Hex(0x1b2340);

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  // Pixels per world unit at the current screen size.
  float PixelsPerUnit() const;
  float VisibleHeight() const { return 2 * orthographicSize; }
  float VisibleWidth() const;

  // The first enabled camera; nullptr when there is none.
  static Camera* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
