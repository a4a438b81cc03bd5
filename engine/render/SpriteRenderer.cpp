#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
std::vector<SpriteRenderer*>& Registry() {
  static std::vector<SpriteRenderer*> r;
  return r;
}
uint64_t g_order = 0;
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
  return Registry();
}

void SpriteRenderer::OnEnable() {
  enableOrder_ = ++g_order;
  Registry().push_back(this);
}

void SpriteRenderer::OnDisable() {
  std::erase(Registry(), this);
}

Vec2 SpriteRenderer::LocalSize() const {
  if (!texture) return {};
  return {texture->Width() / pixelsPerUnit, texture->Height() / pixelsPerUnit};
}

void SpriteRenderer::WorldCorners(Vec2 out[4]) const {
  Vec2 s = LocalSize();
  float x0 = -pivot.x * s.x, x1 = (1 - pivot.x) * s.x;
  float y0 = -pivot.y * s.y, y1 = (1 - pivot.y) * s.y;
  Affine2D m = GetNode().WorldMatrix();
  out[0] = m.Apply({x0, y0});
  out[1] = m.Apply({x1, y0});
  out[2] = m.Apply({x1, y1});
  out[3] = m.Apply({x0, y1});
}

void SpriteRenderer::DrawAll(Renderer& renderer, const Camera& camera) {
  std::vector<std::pair<SpriteRenderer*, float>> list;
  list.reserve(Registry().size());
  for (SpriteRenderer* s : Registry())
    if (s->texture && s->color.a > 0 && s->GetNode().ActiveInHierarchy())
      list.emplace_back(s, s->GetNode().Position().z);
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder)
      return a.first->sortingOrder < b.first->sortingOrder;
    if (a.second != b.second) return a.second > b.second;
    return a.first->enableOrder_ < b.first->enableOrder_;
  });
  float ppu = camera.PixelsPerUnit();
  // Upright sprites that share a texture and follow each other in drawing order (the shadows
  // under the creatures, a field of equal decorations) go to the renderer as one batch of
  // quads; a lone sprite, or a turned one, is copied on its own.
  thread_local Mesh batch;
  const Texture* batchTexture = nullptr;
  int batched = 0;
  RectF lone{};
  Color loneColor;
  bool loneFlipX = false, loneFlipY = false;
  auto flush = [&] {
    if (batched == 1) {
      renderer.DrawTexture(*batchTexture, lone, nullptr, loneColor, 0, {-1, -1}, loneFlipX,
                           loneFlipY);
    } else if (batched > 1) {
      renderer.DrawGeometry(batchTexture, batch.vertices.data(),
                            static_cast<int>(batch.vertices.size()), batch.indices.data(),
                            static_cast<int>(batch.indices.size()));
    }
    batch.Clear();
    batched = 0;
    batchTexture = nullptr;
  };
  for (auto& [s, z] : list) {
    Affine2D m = s->GetNode().WorldMatrix();
    Vec2 scale = m.Scale();
    Vec2 size = s->LocalSize();
    float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
    if (w < 0.5f || h < 0.5f) continue;
    // The picture's centre in world space, then on screen.
    Vec2 centre = m.Apply({(0.5f - s->pivot.x) * size.x, (0.5f - s->pivot.y) * size.y});
    Vec3 sc = camera.WorldToScreenPoint({centre.x, centre.y, z});
    RectF dst{sc.x - w / 2, sc.y - h / 2, w, h};
    if (dst.x > Screen::Width() || dst.y > Screen::Height() || dst.x + w < 0 || dst.y + h < 0)
      continue;
    float angle = -m.RotationDegrees();  // world is counter-clockwise, the screen clockwise
    const bool flipX = s->flipX != (scale.x < 0), flipY = s->flipY != (scale.y < 0);
    if (std::fabs(angle) > 0.01f) {
      flush();
      renderer.DrawTexture(*s->texture, dst, nullptr, s->color, angle, {-1, -1}, flipX, flipY);
      continue;
    }
    if (batchTexture != s->texture.get()) flush();
    batchTexture = s->texture.get();
    if (++batched == 1) {
      lone = dst;
      loneColor = s->color;
      loneFlipX = flipX;
      loneFlipY = flipY;
    }
    // Quads are in screen pixels already (y down); the uv runs down the texture as stored.
    RectF uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    const int base = static_cast<int>(batch.vertices.size());
    batch.vertices.push_back({{dst.x, dst.y}, s->color, {uv.x, uv.y}});
    batch.vertices.push_back({{dst.x + dst.w, dst.y}, s->color, {uv.x + uv.w, uv.y}});
    batch.vertices.push_back(
        {{dst.x + dst.w, dst.y + dst.h}, s->color, {uv.x + uv.w, uv.y + uv.h}});
    batch.vertices.push_back({{dst.x, dst.y + dst.h}, s->color, {uv.x, uv.y + uv.h}});
    for (int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + i);
  }
  flush();
}

}  // namespace engine
