#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "engine/io/Log.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/ShapeCache.h"

namespace engine {

namespace {
SDL_Renderer* R(void* p) {
  return static_cast<SDL_Renderer*>(p);
}

std::vector<uint8_t> AlphaOf(SDL_Surface* s) {
  std::vector<uint8_t> mask(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!conv) return {};
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch;
    for (int x = 0; x < conv->w; ++x) mask[static_cast<size_t>(y * conv->w + x)] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return mask;
}

bool AllOpaque(SDL_Surface* s) {
  if (s->format->Amask == 0 && !SDL_ISPIXELFORMAT_INDEXED(s->format->format)) return true;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!conv) return false;
  bool opaque = true;
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h && opaque; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch;
    for (int x = 0; x < conv->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return opaque;
}

// The textures made all opaque, by their native handle (the batches keep only that).
std::unordered_set<void*>& OpaqueTextures() {
  static std::unordered_set<void*> opaque;
  return opaque;
}

// An opaque texture drawn at full alpha covers what lies under it: copied without blending it
// gives the same pixels for less work. Any see-through tint keeps it blended.
void ChooseBlend(SDL_Texture* tex, bool fullAlpha) {
  const bool copy = fullAlpha && OpaqueTextures().count(tex) > 0;
  SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// The renderers alive, so that a texture going away can send the draws waiting for it.
std::vector<Renderer*>& Live() {
  static std::vector<Renderer*> live;
  return live;
}

bool g_batching = true;

// Opaque draws smaller than this hide too little to be worth looking under.
constexpr float kMinCover = 1024;

bool IsPowerOfTwo(int v) {
  return v > 0 && (v & (v - 1)) == 0;
}

// Where edge `texel` of a side of `size` texels lies in texture coordinates. The software
// renderer truncates coordinates back to texels: on a side that is not a power of two the
// quotient can fall a hair short of the edge and land a texel early, so there it is rounded up,
// never past 1 (SDL refuses a call with any coordinate outside 0..1).
float TexelEdge(int texel, int size, bool roundUp) {
  const float e = static_cast<float>(texel) / static_cast<float>(size);
  return roundUp ? std::min(1.0f, std::nextafter(e, 2.0f)) : e;
}

bool Whole(float v) {
  return std::fabs(v - std::round(v)) < 1e-4f;
}

bool Inside(const RectF& in, const RectF& out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
         in.y + in.h <= out.y + out.h;
}

bool Overlap(const RectF& a, const RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

template <class ClipRect>
RectF Intersection(const RectF& r, const ClipRect& c) {
  const float x0 = std::max(r.x, static_cast<float>(c.x));
  const float y0 = std::max(r.y, static_cast<float>(c.y));
  const float x1 = std::min(r.x + r.w, static_cast<float>(c.x + c.w));
  const float y1 = std::min(r.y + r.h, static_cast<float>(c.y + c.h));
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The corners of an upright quad, and the two triangles over them.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
void QuadCorners(const RectF& dst, float u0, float v0, float u1, float v1, Color color,
                 Vertex out[4]) {
  out[0] = {{dst.x, dst.y}, color, {u0, v0}};
  out[1] = {{dst.x + dst.w, dst.y}, color, {u1, v0}};
  out[2] = {{dst.x + dst.w, dst.y + dst.h}, color, {u1, v1}};
  out[3] = {{dst.x, dst.y + dst.h}, color, {u0, v1}};
}

// Bounds grown by a pixel: the rasterizer may touch the pixel a fractional edge falls in.
RectF Grown(float x0, float y0, float x1, float y1) {
  return {std::floor(x0) - 1, std::floor(y0) - 1, std::ceil(x1) - std::floor(x0) + 2,
          std::ceil(y1) - std::floor(y0) + 2};
}
}  // namespace

Texture::Texture(void* nativeTexture, int width, int height, std::vector<uint8_t> alphaMask)
    : native_(nativeTexture), width_(width), height_(height), alpha_(std::move(alphaMask)) {}

bool Texture::Opaque() const {
  return native_ && OpaqueTextures().count(native_) > 0;
}

Texture::~Texture() {
  if (!native_) return;
  OpaqueTextures().erase(native_);
  for (Renderer* r : Live()) r->Forget(native_);
  SDL_DestroyTexture(static_cast<SDL_Texture*>(native_));
}

Renderer::Renderer(void* nativeRenderer, uint32_t textureFormat)
    : native_(nativeRenderer),
      textureFormat_(textureFormat),
      atlas_(std::make_unique<AtlasPages>(*this)),
      shapes_(std::make_unique<ShapeCache>(*this)) {
  SDL_SetRenderDrawBlendMode(R(native_), SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(R(native_), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  Live().push_back(this);
}

Renderer::~Renderer() {
  // Draws still waiting are dropped: the SDL renderer may be gone already.
  pending_.clear();
  shapes_.reset();
  atlas_.reset();
  std::erase(Live(), this);
}

void Renderer::SetBatching(bool on) {
  g_batching = on;
}

bool Renderer::Batching() {
  return g_batching;
}

Vec2 Renderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(R(native_), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::Clear(Color c) {
  Flush();
  UseClip(clip_);
  SDL_SetRenderDrawColor(R(native_), c.r, c.g, c.b, c.a);
  SDL_RenderClear(R(native_));
  Count(nullptr);
}

void Renderer::FillRect(RectF rect, Color c) {
  lastKept_ = -1;
  if (g_batching) {
    AddQuad(nullptr, rect, {}, c);
    return;
  }
  UseClip(clip_);
  SDL_SetRenderDrawColor(R(native_), c.r, c.g, c.b, c.a);
  SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(R(native_), &r);
  Count(nullptr);
}

void Renderer::DrawTexture(const Texture& texture, RectF dst, const RectF* src, Color tint,
                           float angleDegrees, Vec2 pivot, bool flipX, bool flipY) {
  lastKept_ = -1;
  auto* tex = static_cast<SDL_Texture*>(texture.Native());
  if (!tex || tint.a == 0) return;
  SDL_Rect s{0, 0, 0, 0};
  if (src)
    s = {static_cast<int>(src->x), static_cast<int>(src->y), static_cast<int>(src->w),
         static_cast<int>(src->h)};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (g_batching) {
    // A part of a texture becomes texture coordinates, which SDL turns back into the same texels
    // when they are exact (textures whose sides are powers of two: atlas pages) or, on the
    // software renderer, rounded up (TexelEdge).
    const bool pow2 = IsPowerOfTwo(texture.Width()) && IsPowerOfTwo(texture.Height());
    const bool exactUv = !src || pow2 || (software_ && flip == 0);
    if (angleDegrees == 0 && exactUv) {
      TexEdges uv{0, 0, 1, 1};
      if (src) uv = Edges(texture, s.x, s.y, s.w, s.h);
      if (flipX) std::swap(uv.u0, uv.u1);
      if (flipY) std::swap(uv.v0, uv.v1);
      AddQuad(tex, dst, uv, tint);
      return;
    }
    LoneCopy c{dst, {s.x, s.y, s.w, s.h}, src != nullptr, tint, angleDegrees, pivot, flip};
    // The turned picture stays inside the circle around its pivot through its farthest corner.
    const Vec2 p{pivot.x < 0 ? dst.w / 2 : pivot.x, pivot.y < 0 ? dst.h / 2 : pivot.y};
    const float rx = std::max(p.x, dst.w - p.x), ry = std::max(p.y, dst.h - p.y);
    const float radius = std::sqrt(rx * rx + ry * ry);
    const float cx = dst.x + p.x, cy = dst.y + p.y;
    Pending d;
    d.texture = tex;
    d.bounds = Grown(cx - radius, cy - radius, cx + radius, cy + radius);
    d.copy = static_cast<int>(copies_.size());
    if (Keep(d)) copies_.push_back(c);
    return;
  }
  UseClip(clip_);
  SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex, tint.a);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);  // drawn one by one, always blended
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  if (angleDegrees == 0 && flip == 0) {
    SDL_RenderCopyF(R(native_), tex, src ? &s : nullptr, &d);
  } else {
    SDL_FPoint c{pivot.x < 0 ? dst.w / 2 : pivot.x, pivot.y < 0 ? dst.h / 2 : pivot.y};
    SDL_RenderCopyExF(R(native_), tex, src ? &s : nullptr, &d, angleDegrees, &c,
                      static_cast<SDL_RendererFlip>(flip));
  }
  Count(tex);
}

void Renderer::DrawTextureParts(const Texture& texture, const Part* parts, int count, Color tint) {
  lastKept_ = -1;
  auto* tex = static_cast<SDL_Texture*>(texture.Native());
  if (!tex || tint.a == 0 || count <= 0) return;
  const bool pow2 = IsPowerOfTwo(texture.Width()) && IsPowerOfTwo(texture.Height());
  if (!g_batching || (!pow2 && !software_)) {
    for (int i = 0; i < count; ++i) DrawTexture(texture, parts[i].dst, &parts[i].src, tint);
    return;
  }
  thread_local std::vector<Vertex> verts;
  thread_local std::vector<int> idx;
  verts.clear();
  idx.clear();
  for (int i = 0; i < count; ++i) {
    const RectF& d = parts[i].dst;
    const RectF& s = parts[i].src;
    if (d.w <= 0 || d.h <= 0) continue;
    const TexEdges e = Edges(texture, static_cast<int>(s.x), static_cast<int>(s.y),
                             static_cast<int>(s.w), static_cast<int>(s.h));
    const int base = static_cast<int>(verts.size());
    verts.resize(verts.size() + 4);
    QuadCorners(d, e.u0, e.v0, e.u1, e.v1, tint, &verts[static_cast<size_t>(base)]);
    for (int k : kQuadIndices) idx.push_back(base + k);
  }
  AddTriangles(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
               static_cast<int>(idx.size()));
}

Renderer::TexEdges Renderer::Edges(const Texture& texture, int x, int y, int w, int h) const {
  const bool pow2 = IsPowerOfTwo(texture.Width()) && IsPowerOfTwo(texture.Height());
  const bool up = software_ && !pow2;
  return {TexelEdge(x, texture.Width(), up), TexelEdge(y, texture.Height(), up),
          TexelEdge(x + w, texture.Width(), up), TexelEdge(y + h, texture.Height(), up)};
}

void Renderer::CoverLast(RectF opaque) {
  if (!g_batching || lastKept_ < 0 || opaque.w * opaque.h < kMinCover) return;
  Pending& d = pending_[static_cast<size_t>(lastKept_)];
  RectF r{std::ceil(opaque.x), std::ceil(opaque.y), 0, 0};
  r.w = std::floor(opaque.x + opaque.w) - r.x;
  r.h = std::floor(opaque.y + opaque.h) - r.y;
  if (d.clip.on) r = Intersection(r, d.clip);
  if (r.w > 0 && r.h > 0) d.cover = r;
}

void Renderer::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
  lastKept_ = -1;
  static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
  SDL_Texture* tex = texture ? static_cast<SDL_Texture*>(texture->Native()) : nullptr;
  if (g_batching) {
    AddTriangles(tex, vertices, vertexCount, indices, indexCount);
    return;
  }
  UseClip(clip_);
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(R(native_), tex, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                     indices, indexCount);
  Count(tex);
}

void Renderer::AddQuad(void* texture, RectF dst, TexEdges uv, Color color) {
  Vertex quad[4];
  QuadCorners(dst, uv.u0, uv.v0, uv.u1, uv.v1, color, quad);
  AddTriangles(texture, quad, 4, kQuadIndices, 6);
}

void Renderer::AddTriangles(void* texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  const int base = static_cast<int>(vertices_.size());
  float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
  for (int i = 0; i < vertexCount; ++i) {
    const Vec2 p = vertices[i].position;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Pending d;
  d.texture = texture;
  d.bounds = Grown(x0, y0, x1, y1);
  d.firstIndex = static_cast<int>(indices_.size());
  for (int i = 0; i < indexCount; ++i) {
    if (indices[i] < 0 || indices[i] >= vertexCount) continue;  // SDL would refuse the call
    indices_.push_back(base + indices[i]);
    ++d.indexCount;
  }
  if (d.indexCount > 0 && Keep(d)) {
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // SDL refuses a whole call (every batch in it) over one coordinate outside 0..1.
    if (texture)
      for (auto v = vertices_.end() - vertexCount; v != vertices_.end(); ++v)
        v->uv = {std::clamp(v->uv.x, 0.0f, 1.0f), std::clamp(v->uv.y, 0.0f, 1.0f)};
    if (vertexCount == 4 && d.indexCount == 6)
      MarkRectangle(pending_.back(), vertices, {x0, y0, x1 - x0, y1 - y0});
  } else {
    indices_.resize(static_cast<size_t>(d.firstIndex));
  }
}

void Renderer::MarkRectangle(Pending& d, const Vertex* v, RectF corners) {
  // An upright rectangle of one colour on whole pixels (two triangles over four corners)
  // touches exactly its pixels.
  const float x0 = corners.x, y0 = corners.y, x1 = corners.x + corners.w,
              y1 = corners.y + corners.h;
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = v[i].position;
    if (!Whole(p.x) || !Whole(p.y) || v[i].color != v[0].color) return;
    if (std::fabs(p.x - x0) > 1e-4f && std::fabs(p.x - x1) > 1e-4f) return;
    if (std::fabs(p.y - y0) > 1e-4f && std::fabs(p.y - y1) > 1e-4f) return;
  }
  if (std::fabs(v[0].position.x - v[2].position.x) < 0.5f ||
      std::fabs(v[0].position.y - v[2].position.y) < 0.5f)
    return;  // not opposite corners: the two triangles would not cover the rectangle
  RectF exact{std::round(x0), std::round(y0), std::round(x1 - x0), std::round(y1 - y0)};
  if (d.clip.on) exact = Intersection(exact, d.clip);
  if (exact.w <= 0 || exact.h <= 0) return;
  d.bounds = exact;
  d.fill = d.texture == nullptr;
  const bool opaque = v[0].color.a == 255 && (d.fill || OpaqueTextures().count(d.texture) > 0);
  if (opaque && exact.w * exact.h >= kMinCover) d.cover = exact;
}

bool Renderer::Keep(Pending& d) {
  d.clip = clip_;
  if (clip_.empty) return false;
  if (clip_.on) {
    d.bounds = Intersection(d.bounds, clip_);
    if (d.bounds.w <= 0 || d.bounds.h <= 0) return false;  // nothing of it shows
  }
  pending_.push_back(d);
  lastKept_ = static_cast<int>(pending_.size()) - 1;
  return true;
}

void Renderer::Flush() {
  if (pending_.empty()) return;
  Cull();
  const int n = static_cast<int>(pending_.size());
  auto sameBatch = [&](int a, int b) {
    const Pending& d = pending_[static_cast<size_t>(a)];
    const Pending& e = pending_[static_cast<size_t>(b)];
    return d.copy < 0 && e.copy < 0 && d.texture == e.texture && d.clip == e.clip;
  };
  // Each draw's layer: above every earlier draw it overlaps, level with those of its own batch
  // (one texture under one clip), one higher than the others. Draws of one layer that are of
  // different batches never overlap, so within a layer the batches may go in any order.
  std::vector<int>& layerOf = layerOf_;
  layerOf.assign(static_cast<size_t>(n), 0);
  int top = 0;
  for (int i = 0; i < n; ++i) {
    const RectF& b = pending_[static_cast<size_t>(i)].bounds;
    int layer = 0;
    for (int j = i - 1; j >= 0 && layer <= top; --j) {
      const int above = layerOf[static_cast<size_t>(j)] + 1;
      if (above <= layer || !Overlap(b, pending_[static_cast<size_t>(j)].bounds)) continue;
      layer = std::max(layer, sameBatch(i, j) ? above - 1 : above);
    }
    layerOf[static_cast<size_t>(i)] = layer;
    top = std::max(top, layer);
  }
  std::vector<std::vector<int>>& layers = layers_;
  if (layers.size() < static_cast<size_t>(top) + 1) layers.resize(static_cast<size_t>(top) + 1);
  for (int l = 0; l <= top; ++l) layers[static_cast<size_t>(l)].clear();
  for (int i = 0; i < n; ++i)
    layers[static_cast<size_t>(layerOf[static_cast<size_t>(i)])].push_back(i);

  // Within a layer the draws go batch by batch (in the order their first draws came), starting
  // with the batch the layer below ended on and ending, where it can, on one the layer above
  // starts with, so that runs carry on across layers. A batch is named by one of its draws.
  std::vector<int> keys, nextKeys;
  auto findBatch = [&](std::vector<int>& in, int i) {
    return std::find_if(in.begin(), in.end(), [&](int k) { return sameBatch(k, i); });
  };
  auto keysOf = [&](const std::vector<int>& layer, std::vector<int>& out) {
    out.clear();
    for (int i : layer)
      if (pending_[static_cast<size_t>(i)].copy < 0 && findBatch(out, i) == out.end())
        out.push_back(i);
  };
  std::vector<int> run;
  Clip runClip;
  auto clipRect = [](const Clip& c) {
    return RectF{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                 static_cast<float>(c.h)};
  };
  // A draw of the run's texture under another clip joins the run when that makes no difference:
  // unclipped and inside the run's clip, or clipped where all of the run so far lies inside its
  // clip (a scrolling list's rows and the labels beside the list).
  auto joins = [&](int i) {
    const Pending& d = pending_[static_cast<size_t>(i)];
    const Pending& f = pending_[static_cast<size_t>(run.front())];
    if (d.copy >= 0 || f.copy >= 0 || d.texture != f.texture) return false;
    if (d.clip == runClip) return true;
    if (d.clip.empty || runClip.empty) return false;
    if (runClip.on && !d.clip.on) return Inside(d.bounds, clipRect(runClip));
    if (!runClip.on && d.clip.on) {
      const RectF c = clipRect(d.clip);
      for (int k : run)
        if (!Inside(pending_[static_cast<size_t>(k)].bounds, c)) return false;
      runClip = d.clip;
      return true;
    }
    return false;
  };
  auto send = [&](int i) {
    const Pending& d = pending_[static_cast<size_t>(i)];
    if (!run.empty() && !joins(i)) {
      SendRun(run, runClip);
      run.clear();
    }
    if (d.copy >= 0) {
      UseClip(d.clip);
      SendCopy(d.texture, copies_[static_cast<size_t>(d.copy)]);
      return;
    }
    if (run.empty()) runClip = d.clip;
    run.push_back(i);
  };
  keysOf(layers[0], nextKeys);
  for (int l = 0; l <= top; ++l) {
    const std::vector<int>& layer = layers[static_cast<size_t>(l)];
    keys.swap(nextKeys);
    if (l < top) {
      keysOf(layers[static_cast<size_t>(l) + 1], nextKeys);
    } else {
      nextKeys.clear();
    }
    if (!run.empty())
      if (auto it = findBatch(keys, run.front()); it != keys.end())
        std::rotate(keys.begin(), it, it + 1);
    for (size_t k = keys.size(); k-- > 1;) {
      if (findBatch(nextKeys, keys[k]) == nextKeys.end()) continue;
      std::rotate(keys.begin() + static_cast<long>(k), keys.begin() + static_cast<long>(k) + 1,
                  keys.end());
      break;
    }
    for (int i : layer)
      if (pending_[static_cast<size_t>(i)].copy >= 0) send(i);
    for (int key : keys)
      for (int i : layer)
        if (sameBatch(i, key)) send(i);
  }
  if (!run.empty()) SendRun(run, runClip);
  pending_.clear();
  vertices_.clear();
  indices_.clear();
  copies_.clear();
  lastKept_ = -1;
}

void Renderer::Cull() {
  // From the last draw back: the opaque rectangles seen so far lie over every earlier draw.
  std::vector<RectF>& covers = covers_;
  covers.clear();
  std::vector<Pending>& kept = kept_;
  kept.clear();
  bool changed = false;
  constexpr int kMaxPieces = 16;  // a fill cut into more stays whole after the last cut that fit
  RectF pieces[kMaxPieces];
  for (size_t k = pending_.size(); k-- > 0;) {
    const Pending& d = pending_[k];
    if (std::any_of(covers.begin(), covers.end(),
                    [&](const RectF& c) { return Inside(d.bounds, c); })) {
      changed = true;
      continue;
    }
    int count = 1;
    pieces[0] = d.bounds;
    if (d.fill) {
      // A fill of one colour can be cut: what a cover hides of it is left out, the rest stays
      // as up to four rectangles around the cover.
      for (const RectF& c : covers) {
        RectF out[kMaxPieces];
        int next = 0;
        bool fits = true;
        auto put = [&](RectF r) {
          if (next == kMaxPieces) {
            fits = false;
            return;
          }
          out[next++] = r;
        };
        for (int p = 0; p < count && fits; ++p) {
          const RectF& r = pieces[p];
          if (!Overlap(r, c)) {
            put(r);
            continue;
          }
          const float top = c.y - r.y, bottom = r.y + r.h - (c.y + c.h);
          const float y0 = std::max(r.y, c.y), y1 = std::min(r.y + r.h, c.y + c.h);
          if (top > 0) put({r.x, r.y, r.w, top});
          if (bottom > 0) put({r.x, c.y + c.h, r.w, bottom});
          if (c.x > r.x) put({r.x, y0, c.x - r.x, y1 - y0});
          if (r.x + r.w > c.x + c.w) put({c.x + c.w, y0, r.x + r.w - (c.x + c.w), y1 - y0});
        }
        if (!fits) break;
        std::copy(out, out + next, pieces);
        count = next;
      }
      if (count == 0) {
        changed = true;
        continue;
      }
    }
    if (count == 1 && pieces[0].x == d.bounds.x && pieces[0].y == d.bounds.y &&
        pieces[0].w == d.bounds.w && pieces[0].h == d.bounds.h) {
      kept.push_back(d);
    } else {
      changed = true;
      const Color color =
          vertices_[static_cast<size_t>(indices_[static_cast<size_t>(d.firstIndex)])].color;
      for (int p = count; p-- > 0;) {
        const RectF& r = pieces[p];
        const int base = static_cast<int>(vertices_.size());
        vertices_.resize(vertices_.size() + 4);
        QuadCorners(r, 0, 0, 0, 0, color, &vertices_[static_cast<size_t>(base)]);
        Pending piece = d;
        piece.bounds = r;
        piece.cover = {};
        piece.firstIndex = static_cast<int>(indices_.size());
        piece.indexCount = 6;
        for (int i : kQuadIndices) indices_.push_back(base + i);
        kept.push_back(piece);
      }
    }
    // Covers inside others add nothing (and would cut fills into more pieces).
    if (d.cover.w > 0 && std::none_of(covers.begin(), covers.end(),
                                      [&](const RectF& c) { return Inside(d.cover, c); })) {
      std::erase_if(covers, [&](const RectF& c) { return Inside(c, d.cover); });
      covers.push_back(d.cover);
    }
  }
  if (!changed) return;
  pending_.assign(kept.rbegin(), kept.rend());
}

void Renderer::SendRun(const std::vector<int>& run, const Clip& clip) {
  const Pending& first = pending_[static_cast<size_t>(run.front())];
  UseClip(clip);
  void* texture = first.texture;
  thread_local std::vector<int> idx;
  idx.clear();
  for (int i : run) {
    const Pending& d = pending_[static_cast<size_t>(i)];
    idx.insert(idx.end(), indices_.begin() + d.firstIndex,
               indices_.begin() + d.firstIndex + d.indexCount);
  }
  auto* tex = static_cast<SDL_Texture*>(texture);
  bool fullAlpha = true;
  for (size_t k = 0; k < idx.size() && fullAlpha; ++k)
    fullAlpha = vertices_[static_cast<size_t>(idx[k])].color.a == 255;
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    ChooseBlend(tex, fullAlpha);
  }
  const bool plainOpaque = !tex && fullAlpha;
  if (plainOpaque) SDL_SetRenderDrawBlendMode(R(native_), SDL_BLENDMODE_NONE);
  if (SDL_RenderGeometry(R(native_), tex, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                         static_cast<int>(vertices_.size()), idx.data(),
                         static_cast<int>(idx.size())) != 0 &&
      !refusedLogged_) {
    refusedLogged_ = true;  // once: the same fault would repeat every frame
    Log::Error(std::string("the renderer refused a batch of draws: ") + SDL_GetError());
  }
  if (plainOpaque) SDL_SetRenderDrawBlendMode(R(native_), SDL_BLENDMODE_BLEND);
  Count(tex);
}

void Renderer::SendCopy(void* texture, const LoneCopy& c) {
  auto* tex = static_cast<SDL_Texture*>(texture);
  SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
  SDL_SetTextureAlphaMod(tex, c.tint.a);
  // A turned or mirrored copy is drawn through a picture with see-through corners: blended.
  ChooseBlend(tex, c.tint.a == 255 && c.angle == 0 && c.flip == 0);
  SDL_FRect d{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
  SDL_Rect s{c.src[0], c.src[1], c.src[2], c.src[3]};
  if (c.angle == 0 && c.flip == 0) {
    SDL_RenderCopyF(R(native_), tex, c.hasSrc ? &s : nullptr, &d);
    Count(tex);
    return;
  }
  SDL_FPoint p{c.pivot.x < 0 ? c.dst.w / 2 : c.pivot.x, c.pivot.y < 0 ? c.dst.h / 2 : c.pivot.y};
  SDL_RenderCopyExF(R(native_), tex, c.hasSrc ? &s : nullptr, &d, c.angle, &p,
                    static_cast<SDL_RendererFlip>(c.flip));
  Count(tex);
}

void Renderer::Forget(void* texture) {
  for (const Pending& d : pending_)
    if (d.texture == texture) {
      Flush();
      return;
    }
}

void Renderer::PushClip(RectF rect) {
  if (!clips_.empty()) {
    const RectF& p = clips_.back();
    float x0 = std::max(p.x, rect.x), y0 = std::max(p.y, rect.y);
    float x1 = std::min(p.x + p.w, rect.x + rect.w), y1 = std::min(p.y + p.h, rect.y + rect.h);
    rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(rect);
  ApplyClip();
}

void Renderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void Renderer::ApplyClip() {
  clip_ = {};
  if (clips_.empty()) return;
  const RectF& c = clips_.back();
  clip_ = {true,
           false,
           static_cast<int>(c.x),
           static_cast<int>(c.y),
           static_cast<int>(c.w + 0.5f),
           static_cast<int>(c.h + 0.5f)};
  if (clip_.w <= 0 || clip_.h <= 0) clip_ = {true, true, -1, -1, 1, 1};  // SDL's "nothing"
}

void Renderer::UseClip(const Clip& clip) {
  if (sdlClipKnown_ && sdlClip_ == clip) return;
  SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
  SDL_RenderSetClipRect(R(native_), clip.on ? &r : nullptr);
  sdlClip_ = clip;
  sdlClipKnown_ = true;
}

TexturePtr Renderer::CreateTexture(int width, int height, const uint8_t* rgba, bool keepAlphaMask) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  TexturePtr t = CreateTextureFromSurface(s, keepAlphaMask);
  SDL_FreeSurface(s);
  return t;
}

TexturePtr Renderer::CreateTextureFromSurface(void* surface, bool keepAlphaMask) {
  auto* s = static_cast<SDL_Surface*>(surface);
  SDL_Surface* converted = nullptr;
  if (textureFormat_ != 0 && s->format->format != textureFormat_) {
    converted = SDL_ConvertSurfaceFormat(s, textureFormat_, 0);
    if (!converted) {
      Log::Error(std::string("texture conversion failed: ") + SDL_GetError());
      return nullptr;
    }
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(R(native_), converted ? converted : s);
  if (converted) SDL_FreeSurface(converted);
  if (!tex) {
    Log::Error(std::string("texture creation failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  if (AllOpaque(s)) OpaqueTextures().insert(tex);
  return std::make_shared<Texture>(tex, s->w, s->h,
                                   keepAlphaMask ? AlphaOf(s) : std::vector<uint8_t>{});
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  Flush();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(R(native_), &w, &h);
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (SDL_RenderReadPixels(R(native_), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
    Log::Error(std::string("reading the screen failed: ") + SDL_GetError());
    return false;
  }
  width = w;
  height = h;
  return true;
}

bool Renderer::SavePng(const std::string& path) {
  std::vector<uint8_t> px;
  int w, h;
  if (!ReadPixels(px, w, h)) return false;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // Screenshots are opaque, whatever alpha the drawing left behind.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) Log::Error("could not write " + path + ": " + SDL_GetError());
  return rc == 0;
}

}  // namespace engine
