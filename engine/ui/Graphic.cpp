#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ShapeCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Cutting a shape's middle out costs a draw of its own; below these sizes it does not pay.
constexpr float kCutEmptyPixels = 4096;
constexpr float kCutPixels = 65536;
// Node scales this close to 1 are drawn exactly at their size.
constexpr float kScaleSlack = 0.002f;
}  // namespace

float UIDrawContext::RestScale() const {
  if (!ShapeCache::Enabled() || canvasScale <= 0) return 1;
  const float scale = std::fabs(toScreen.a) / canvasScale;
  const bool upright =
      std::fabs(toScreen.b) < 1e-4f && std::fabs(toScreen.c) < 1e-4f &&
      std::fabs(std::fabs(toScreen.d) - std::fabs(toScreen.a)) < 1e-3f * std::fabs(toScreen.a);
  return upright && std::fabs(scale - 1) > kScaleSlack && scale > 0.05f ? scale : 1;
}

float UIDrawContext::PixelSize() const {
  // A shape drawn at its own size and copied scaled is feathered for its own size.
  if (RestScale() != 1) return 1.0f / canvasScale;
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

namespace {

// A shape's mesh in screen pixels and its bounds there.
struct ScreenMesh {
  Mesh& mesh;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
};

// The local mesh scaled by (sx, sy) with its bounds' corner at (0, 0), in `out`; its size in
// whole pixels. Made from the local mesh, it is the same wherever the shape is drawn.
void AtCorner(const Mesh& local, float sx, float sy, Mesh& out, int& w, int& h) {
  out.vertices.assign(local.vertices.begin(), local.vertices.end());
  out.indices.assign(local.indices.begin(), local.indices.end());
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vertex& v : out.vertices) {
    v.position = {v.position.x * sx, v.position.y * sy};
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  for (Vertex& v : out.vertices) v.position = {v.position.x - x0, v.position.y - y0};
  w = static_cast<int>(std::ceil(x1 - x0));
  h = static_cast<int>(std::ceil(y1 - y0));
}

bool Drawable(int w, int h) {
  return w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

bool DrawScaledShape(const UIDrawContext& ctx, float scale, const Mesh& mesh,
                     const ScreenMesh& screen, Color tint) {
  // Under a node scaled away from its size (a badge pulsing, a popup growing in) the shape is
  // drawn once at its own size and copied scaled, rather than drawn anew at every step; from the
  // local mesh, which stays the same while the scale changes, so that every step finds the same
  // picture. It stays in the nursery: the animation's end draws the shape at its place.
  thread_local Mesh rest;
  int w = 0, h = 0;
  AtCorner(mesh, ctx.toScreen.a / scale, ctx.toScreen.d / scale, rest, w, h);
  if (!Drawable(w, h)) return false;
  const ShapeCache::Picture picture =
      ctx.renderer.Shapes().Get(ShapeCache::KeyOf(rest, w, h), rest, true);
  if (!picture) return false;
  // On whole pixels: a software renderer would cut the fractions off its place and size.
  const float dx0 = std::round(screen.x0), dy0 = std::round(screen.y0);
  const float dx1 = std::round(screen.x0 + w * scale), dy1 = std::round(screen.y0 + h * scale);
  ctx.renderer.DrawTexture(*picture.texture, {dx0, dy0, dx1 - dx0, dy1 - dy0}, &picture.src, tint);
  return true;
}

bool DrawShapeInPlace(const UIDrawContext& ctx, const Mesh& mesh, const ScreenMesh& screen,
                      Color tint) {
  ShapeCache& cache = ctx.renderer.Shapes();
  Mesh& box = screen.mesh;
  const float ox = std::floor(screen.x0), oy = std::floor(screen.y0);
  const int w = static_cast<int>(std::ceil(screen.x1) - ox);
  const int h = static_cast<int>(std::ceil(screen.y1) - oy);
  if (!Drawable(w, h)) return false;
  for (Vertex& v : box.vertices) v.position = {v.position.x - ox, v.position.y - oy};
  const ShapeCache::Key key = ShapeCache::KeyOf(box, w, h);
  if (!cache.Has(key)) {
    // A shape moving across the screen lands on a new fraction of a pixel every frame: it is
    // drawn once with its corner on a whole pixel and copied to the nearest one while it moves.
    thread_local Mesh still;
    int sw = 0, sh = 0;
    AtCorner(mesh, ctx.toScreen.a, ctx.toScreen.d, still, sw, sh);
    const ShapeCache::Key stillKey = ShapeCache::KeyOf(still, sw, sh);
    if (cache.Moved(stillKey, key))
      if (ShapeCache::Picture moving = cache.Get(stillKey, still)) {
        ctx.renderer.DrawTexture(*moving.texture,
                                 {std::round(screen.x0), std::round(screen.y0),
                                  static_cast<float>(sw), static_cast<float>(sh)},
                                 &moving.src, tint);
        return true;
      }
  }
  const ShapeCache::Picture picture = cache.Get(key, box);
  if (!picture) return false;
  const RectF& src = picture.src;
  const ShapeCache::Core& core = picture.core;
  const RectF& c = core.rect;
  // A see-through middle is worth cutting out when it is empty (nothing to draw there), or when
  // it is the large even middle of a popup's shadow, which the popup's body then hides.
  const float corePixels = c.w * c.h;
  const bool cut = core && core.color.a < 255 &&
                   (core.color.a == 0 ? corePixels >= kCutEmptyPixels : corePixels >= kCutPixels);
  if (!cut) {
    // Copied whole, its opaque middle hiding what lies under it there.
    ctx.renderer.DrawTexture(*picture.texture,
                             {ox, oy, static_cast<float>(w), static_cast<float>(h)}, &src, tint);
    if (core && core.color.a == 255 && tint.a == 255)
      ctx.renderer.CoverLast({ox + c.x, oy + c.y, c.w, c.h});
    return true;
  }
  // The frame around the see-through middle is copied in four bands as one draw and the middle
  // filled with its colour, under a see-through tint its alpha scaled the way the copy would
  // scale it; a fill can be cut to what an opaque draw above it leaves showing.
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const RectF bands[4] = {{0, 0, fw, c.y},
                          {0, c.y, c.x, c.h},
                          {c.x + c.w, c.y, fw - c.x - c.w, c.h},
                          {0, c.y + c.h, fw, fh - c.y - c.h}};
  Renderer::Part parts[4];
  int count = 0;
  for (const RectF& b : bands)
    if (b.w > 0 && b.h > 0)
      parts[count++] = {{src.x + b.x, src.y + b.y, b.w, b.h}, {ox + b.x, oy + b.y, b.w, b.h}};
  ctx.renderer.DrawTextureParts(*picture.texture, parts, count, tint);
  if (core.color.a > 0) {
    Color fill = core.color;
    fill.a = static_cast<uint8_t>(fill.a * tint.a / 255);
    if (fill.a > 0) ctx.renderer.FillRect({ox + c.x, oy + c.y, c.w, c.h}, fill);
  }
  return true;
}

}  // namespace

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
  ScreenMesh screen{box};
  for (Vertex& v : box.vertices) {
    v.position = toScreen.Apply(v.position);
    screen.x0 = std::min(screen.x0, v.position.x);
    screen.y0 = std::min(screen.y0, v.position.y);
    screen.x1 = std::max(screen.x1, v.position.x);
    screen.y1 = std::max(screen.y1, v.position.y);
  }
  const auto a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
  const Color tint(255, 255, 255, a);
  const float scale = RestScale();
  const bool drawn = scale != 1 ? DrawScaledShape(*this, scale, mesh, screen, tint)
                                : DrawShapeInPlace(*this, mesh, screen, tint);
  if (!drawn) DrawMesh(mesh, nullptr);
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
