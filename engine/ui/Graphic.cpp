#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float UIDrawContext::PixelSize() const {
  Vec2 s = toScreen.Scale();
  float k = std::max(std::fabs(s.x), std::fabs(s.y));
  return k > 0 ? 1.0f / k : 1.0f;
}

void UIDrawContext::DrawMesh(const Mesh& mesh, const Texture* texture) const {
  if (mesh.indices.empty() || alpha <= 0) return;
  thread_local std::vector<Vertex> verts;
  verts.assign(mesh.vertices.begin(), mesh.vertices.end());
  for (Vertex& v : verts) {
    v.position = toScreen.Apply(v.position);
    if (alpha < 1) v.color.a = static_cast<uint8_t>(v.color.a * alpha + 0.5f);
  }
  renderer.DrawGeometry(texture, verts.data(), static_cast<int>(verts.size()), mesh.indices.data(),
                        static_cast<int>(mesh.indices.size()));
}

RectTransform& Graphic::Rect() {
  if (!rect_) {
    rect_ = GetNode().GetComponent<RectTransform>();
    if (!rect_) rect_ = GetNode().AddComponent<RectTransform>();
  }
  return *rect_;
}

void Graphic::Awake() {
  Rect();
}

Color Graphic::EffectiveColor() const {
  return {static_cast<uint8_t>(color.r * stateTint_.r / 255),
          static_cast<uint8_t>(color.g * stateTint_.g / 255),
          static_cast<uint8_t>(color.b * stateTint_.b / 255),
          static_cast<uint8_t>(color.a * stateTint_.a / 255)};
}

}  // namespace engine
