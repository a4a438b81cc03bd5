#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ShapeCache.h"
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

void UIDrawContext::DrawShape(const Mesh& mesh) const {
  if (mesh.indices.empty() || alpha <= 0) return;
  const bool axisAligned = std::fabs(toScreen.b) < 1e-4f && std::fabs(toScreen.c) < 1e-4f;
  if (!ShapeCache::Enabled() || !axisAligned) {
    DrawMesh(mesh, nullptr);
    return;
  }
  thread_local Mesh box;
  box.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
  box.indices.assign(mesh.indices.begin(), mesh.indices.end());
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vertex& v : box.vertices) {
    v.position = toScreen.Apply(v.position);
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  const float ox = std::floor(x0), oy = std::floor(y0);
  const int w = static_cast<int>(std::ceil(x1) - ox), h = static_cast<int>(std::ceil(y1) - oy);
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) {
    DrawMesh(mesh, nullptr);
    return;
  }
  for (Vertex& v : box.vertices) v.position = {v.position.x - ox, v.position.y - oy};
  ShapeCache& cache = renderer.Shapes();
  ShapeCache::Picture picture = cache.Get(ShapeCache::KeyOf(box, w, h), box);
  if (!picture) {
    DrawMesh(mesh, nullptr);
    return;
  }
  const auto a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
  renderer.DrawTexture(*picture.texture, {ox, oy, static_cast<float>(w), static_cast<float>(h)},
                       &picture.src, Color(255, 255, 255, a));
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
