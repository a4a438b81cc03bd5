#pragma once
// A picture on the board. Sprites are drawn by sorting order (low first), then from far to near
// (larger z first), then in the order they were enabled. Size in world units is the texture's
// pixels divided by pixelsPerUnit, times the node's scale.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

class SpriteRenderer : public Component {
 public:
  TexturePtr texture;
  Color color = Color::White();
  int sortingOrder = 0;
  float pixelsPerUnit = 100.0f;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom left of the picture
  bool flipX = false, flipY = false;

  // The picture's size in world units before the node's scale.
  Vec2 LocalSize() const;
  // Corners of the picture in world space (bottom left, bottom right, top right, top left).
  void WorldCorners(Vec2 out[4]) const;

  // Every sprite that can be drawn, in enable order.
  static const std::vector<SpriteRenderer*>& All();
  // Draws every active sprite through the camera, in drawing order.
  static void DrawAll(Renderer& renderer, const Camera& camera);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t enableOrder_ = 0;
};

}  // namespace engine
