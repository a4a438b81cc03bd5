/*
 * Keeps one list of the enabled sprites and draws it in a single sorted pass. Enabling a sprite
 * stamps it with a rising number and adds it to the list, and disabling takes it out again.
 * Drawing filters the list into a copy, sorts that, and turns each node's world matrix and the
 * camera into a screen rectangle, an angle and two flips for the renderer.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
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
  // The pivot is the node's origin: a 200 pixel wide texture at 100 pixels per unit with pivot.x
  // 0.25 spans -0.5 to 1.5.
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
    // std::sort does not keep equal elements in place, so the enable number settles ties and
    // overlapping sprites do not swap from call to call.
    return a.first->enableOrder_ < b.first->enableOrder_;
  });
  float ppu = camera.PixelsPerUnit();
  // Every sprite is one copy; the renderer batches those of one texture (the shadows under the
  // creatures, a field of equal decorations, pictures of one atlas).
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
    if (std::fabs(angle) <= 0.01f) angle = 0;
    // A negative scale mirrors the picture, but w and h have lost that sign, so it is folded in
    // here; flipX on a mirrored node cancels out.
    const bool flipX = s->flipX != (scale.x < 0), flipY = s->flipY != (scale.y < 0);
    renderer.DrawTexture(*s->texture, dst, nullptr, s->color, angle, {-1, -1}, flipX, flipY);
  }
}

}  // namespace engine
