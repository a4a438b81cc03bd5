#include "engine/render/ShapeCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/io/Log.h"

namespace engine {
namespace {

bool g_enabled = true;

// Two independent 64-bit hashes of 32-bit words (multiply, rotate, multiply, with different
// constants), cheap enough to key every shape of every frame.
struct Hasher {
  uint64_t h, k;
  void Add(uint32_t v) {
    h ^= (static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ull) * k;
    h = ((h << 29) | (h >> 35)) * 0xbf58476d1ce4e5b9ull;
  }
};

uint32_t Quarter(float v) {
  return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 4)));
}

}  // namespace

void ShapeCache::SetEnabled(bool enabled) {
  g_enabled = enabled;
}

bool ShapeCache::Enabled() {
  return g_enabled;
}

ShapeCache::Key ShapeCache::KeyOf(const Mesh& mesh, int width, int height) {
  Hasher a{0xcbf29ce484222325ull, 0x87c37b91114253d5ull};
  Hasher b{0x84222325cbf29ce4ull, 0x4cf5ad432745937full};
  auto add = [&](uint32_t v) {
    a.Add(v);
    b.Add(v);
  };
  add(static_cast<uint32_t>(mesh.vertices.size()));
  add(static_cast<uint32_t>(mesh.indices.size()));
  for (const Vertex& v : mesh.vertices) {
    add(Quarter(v.position.x));
    add(Quarter(v.position.y));
    add(static_cast<uint32_t>(v.color.r) | static_cast<uint32_t>(v.color.g) << 8 |
        static_cast<uint32_t>(v.color.b) << 16 | static_cast<uint32_t>(v.color.a) << 24);
  }
  for (int i : mesh.indices) add(static_cast<uint32_t>(i));
  Key k;
  k.a = a.h;
  k.b = b.h;
  k.width = width;
  k.height = height;
  return k;
}

ShapeCache::Picture ShapeCache::Get(const Key& key, const Mesh& boxMesh) {
  const int w = key.width, h = key.height;
  if (!g_enabled || w <= 0 || h <= 0) return {};
  const bool fitsPage = w <= kPageSize / 2 && h <= kPageSize / 2;
  if (auto it = entries_.find(key); it != entries_.end()) {
    Entry& e = it->second;
    if (e.page >= 0) {
      Page& p = pages_[static_cast<size_t>(e.page)];
      p.lastUse = frame_;
      return {p.texture.get(), e.src};
    }
    if (!e.young) {
      aloneAges_.splice(aloneAges_.begin(), aloneAges_, e.age);
      return {e.alone.get(), e.src};
    }
    if (e.born == frame_ || madeThisFrame_ >= kNewPerFrame) return {nursery_.texture.get(), e.src};
    // Drawn again in a later frame: the shape stays, and moves to a page.
    ++madeThisFrame_;
    std::vector<uint8_t> rgba;
    int page = -1, x = 0, y = 0;
    if (!Rasterize(boxMesh, w, h, rgba) || !Place(w, h, page, x, y) ||
        !Upload(pages_[static_cast<size_t>(page)], x, y, w, h, rgba))
      return {nursery_.texture.get(), e.src};
    pages_[static_cast<size_t>(page)].lastUse = frame_;
    e.young = false;
    e.page = page;
    e.src = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
             static_cast<float>(h)};
    return {pages_[static_cast<size_t>(page)].texture.get(), e.src};
  }
  if (madeThisFrame_ >= kNewPerFrame) return {};
  ++madeThisFrame_;
  std::vector<uint8_t> rgba;
  if (!Rasterize(boxMesh, w, h, rgba)) return {};
  const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
  Entry e;
  e.born = frame_;
  if (fitsPage) {
    // A new shape goes to the nursery page first: one that changes every frame (a badge pulsing,
    // a popup scaling in) would only fill the pages with pictures never drawn again. A full
    // nursery starts again from empty.
    if (!nursery_.texture && !(nursery_.texture = NewPage())) return {};
    int x = 0, y = 0;
    if (!PlaceOn(nursery_, w, h, x, y)) {
      EmptyNursery();
      if (!PlaceOn(nursery_, w, h, x, y)) return {};
    }
    if (!Upload(nursery_, x, y, w, h, rgba)) return {};
    e.young = true;
    e.src = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
             static_cast<float>(h)};
  } else {
    while (!aloneAges_.empty() && alonePixels_ + pixels > kMaxPixels) Drop(aloneAges_.back());
    e.alone = renderer_.CreateTexture(w, h, rgba.data());
    if (!e.alone) return {};
    aloneAges_.push_front(key);
    e.age = aloneAges_.begin();
    alonePixels_ += pixels;
    e.src = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
  pixels_ += pixels;
  const Entry& stored = entries_[key] = std::move(e);
  return {stored.young ? nursery_.texture.get() : stored.alone.get(), stored.src};
}

TexturePtr ShapeCache::NewPage() {
  std::vector<uint8_t> blank(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
  return renderer_.CreateTexture(kPageSize, kPageSize, blank.data());
}

void ShapeCache::EmptyNursery() {
  // Draws waiting to be sent may still read the nursery's shapes; new ones are written over them.
  renderer_.Flush();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.young) {
      pixels_ -= static_cast<size_t>(it->first.width) * static_cast<size_t>(it->first.height);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  nursery_.shelves.clear();
  nursery_.bottom = 0;
}

bool ShapeCache::Upload(Page& page, int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
  auto* tex = static_cast<SDL_Texture*>(page.texture->Native());
  Uint32 format = SDL_PIXELFORMAT_RGBA32;
  SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr);
  if (format != SDL_PIXELFORMAT_RGBA32) {
    std::vector<uint8_t> converted(rgba.size());
    if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, format,
                          converted.data(), w * 4) != 0)
      return false;
    rgba.swap(converted);
  }
  // The part is new: no draw waiting to be sent reads it, so nothing needs flushing.
  SDL_Rect r{x, y, w, h};
  return SDL_UpdateTexture(tex, &r, rgba.data(), w * 4) == 0;
}

bool ShapeCache::PlaceOn(Page& p, int width, int height, int& x, int& y) {
  const int w = width + 1, h = height + 1;  // a clear pixel between neighbours
  Shelf* best = nullptr;
  for (Shelf& s : p.shelves)
    if (s.height >= h && s.height <= h + h / 3 + 2 && s.x + w <= kPageSize &&
        (!best || s.height < best->height))
      best = &s;
  if (!best) {
    if (p.bottom + h > kPageSize) return false;
    p.shelves.push_back({p.bottom, h, 0});
    p.bottom += h;
    best = &p.shelves.back();
  }
  x = best->x;
  y = best->y;
  best->x += w;
  return true;
}

bool ShapeCache::Place(int width, int height, int& page, int& x, int& y) {
  if (entries_.size() >= kMaxEntries && !pages_.empty()) {
    // Very many tiny shapes: the page used longest ago makes room.
    size_t oldest = 0;
    for (size_t i = 1; i < pages_.size(); ++i)
      if (pages_[i].lastUse < pages_[oldest].lastUse) oldest = i;
    if (pages_[oldest].lastUse == frame_) return false;
    EmptyPage(static_cast<int>(oldest));
  }
  for (size_t i = 0; i < pages_.size(); ++i)
    if (PlaceOn(pages_[i], width, height, x, y)) {
      page = static_cast<int>(i);
      return true;
    }
  if (pages_.size() < kMaxPages) {
    Page p;
    p.texture = NewPage();
    if (!p.texture) return false;
    pages_.push_back(std::move(p));
    page = static_cast<int>(pages_.size()) - 1;
    return PlaceOn(pages_.back(), width, height, x, y);
  }
  // Every page is full: the one used longest ago is emptied, unless this frame drew from it too
  // (then the shape is drawn from its triangles rather than throwing away what the frame needs).
  size_t oldest = 0;
  for (size_t i = 1; i < pages_.size(); ++i)
    if (pages_[i].lastUse < pages_[oldest].lastUse) oldest = i;
  if (pages_[oldest].lastUse == frame_) return false;
  EmptyPage(static_cast<int>(oldest));
  page = static_cast<int>(oldest);
  return PlaceOn(pages_[oldest], width, height, x, y);
}

void ShapeCache::EmptyPage(int page) {
  Page& p = pages_[static_cast<size_t>(page)];
  // Draws waiting to be sent may still read the page's old shapes.
  renderer_.Flush();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.page == page) {
      pixels_ -= static_cast<size_t>(it->first.width) * static_cast<size_t>(it->first.height);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<uint8_t> blank(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
  SDL_UpdateTexture(static_cast<SDL_Texture*>(p.texture->Native()), nullptr, blank.data(),
                    kPageSize * 4);
  p.shelves.clear();
  p.bottom = 0;
}

void ShapeCache::Drop(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  const size_t pixels = static_cast<size_t>(key.width) * static_cast<size_t>(key.height);
  pixels_ -= pixels;
  if (it->second.page < 0 && !it->second.young) {
    alonePixels_ -= pixels;
    aloneAges_.erase(it->second.age);
  }
  entries_.erase(it);
}

void ShapeCache::Clear() {
  entries_.clear();
  aloneAges_.clear();
  nursery_ = {};
  pages_.clear();
  pixels_ = alonePixels_ = 0;
}

bool ShapeCache::Rasterize(const Mesh& boxMesh, int width, int height, std::vector<uint8_t>& rgba) {
  // A surface of exactly the box, as the triangles are cut at its edges the way the screen cuts
  // them (a clip inside a larger surface cuts them a pixel differently).
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    Log::Error(std::string("the shape cache has no renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return false;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
  SDL_RenderGeometry(r, nullptr, reinterpret_cast<const SDL_Vertex*>(boxMesh.vertices.data()),
                     static_cast<int>(boxMesh.vertices.size()), boxMesh.indices.data(),
                     static_cast<int>(boxMesh.indices.size()));
  SDL_RenderFlush(r);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  // Blending onto a transparent picture leaves its colours multiplied by their coverage; the
  // texture is drawn with ordinary blending, so they are divided back.
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    if (a == 0 || a == 255) continue;
    for (size_t c = 0; c < 3; ++c)
      rgba[i + c] = static_cast<uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
  }
  return true;
}

}  // namespace engine
