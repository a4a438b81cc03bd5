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

void ShapeCache::Sweep() {
  const AtlasPages& atlas = renderer_.Atlas();
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    bool gone = e.place && !e.young && !atlas.Holds(e.place);
    if (e.young && !e.stale && !atlas.HoldsYoung(e.place)) {
      // The nursery was emptied under a shape of the last frame: drawn again, it goes to the
      // pages; one that is not is forgotten at the next emptying.
      e.stale = true;
      gone = frame_ - e.born > 1;
    } else if (e.stale) {
      gone = true;
    }
    if (gone) {
      pixels_ -= static_cast<size_t>(it->first.width) * static_cast<size_t>(it->first.height);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  generation_ = atlas.Generation();
  nurseryGeneration_ = atlas.NurseryGeneration();
}

ShapeCache::Picture ShapeCache::Get(const Key& key, const Mesh& boxMesh, bool passing) {
  const int w = key.width, h = key.height;
  if (!g_enabled || w <= 0 || h <= 0) return {};
  AtlasPages& atlas = renderer_.Atlas();
  if (atlas.Generation() != generation_ || atlas.NurseryGeneration() != nurseryGeneration_) Sweep();
  if (auto it = entries_.find(key); it != entries_.end()) {
    Entry& e = it->second;
    if (!e.place) {
      aloneAges_.splice(aloneAges_.begin(), aloneAges_, e.age);
      return {e.alone.get(), e.src, e.core};
    }
    const Picture young = e.stale ? Picture{} : Picture{e.place.page.get(), e.src, e.core};
    if (!e.young || e.born == frame_)
      return e.young ? young : Picture{e.place.page.get(), e.src, e.core};
    if (passing) {
      if (young) return young;
      pixels_ -= static_cast<size_t>(w) * static_cast<size_t>(h);
      entries_.erase(it);  // the nursery was emptied under it: made again below
      return Get(key, boxMesh, passing);
    }
    // Drawn again in a later frame: the shape stays, and its pixels move out of the nursery.
    AtlasPages::Place place = atlas.Add(w, h);
    if (!place || !atlas.Upload(place, e.pixels.data(), w * 4)) return young;
    e.place = place;
    e.young = e.stale = false;
    e.pixels = {};
    e.src = {static_cast<float>(place.x), static_cast<float>(place.y), static_cast<float>(w),
             static_cast<float>(h)};
    return {e.place.page.get(), e.src, e.core};
  }
  if (madeThisFrame_ >= kNewPerFrame) return {};
  ++madeThisFrame_;
  std::vector<uint8_t> rgba;
  if (!Rasterize(boxMesh, w, h, rgba)) return {};
  const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
  Entry e;
  e.born = frame_;
  e.core = FindCore(rgba.data(), w, h);
  if (w <= AtlasPages::kMaxWidth && h <= AtlasPages::kMaxHeight) {
    // A new shape goes to the nursery first: one that changes every frame (a badge pulsing, a
    // popup scaling in) would only fill the pages with pictures never drawn again.
    // More new shapes in one frame than the nursery holds (a window opening) go straight to the
    // pages; the nursery is emptied between frames only.
    e.young = h < AtlasPages::kNurseryRows - 1;
    if (e.young) {
      e.place = atlas.AddYoung(w, h);
      if (!e.place) e.young = false;
    }
    if (e.young) e.pixels = rgba;  // kept to move it to the pages without drawing it again
    if (!e.young) e.place = atlas.Add(w, h);
    if (!e.place || !atlas.Upload(e.place, rgba.data(), w * 4)) return {};
    e.src = {static_cast<float>(e.place.x), static_cast<float>(e.place.y), static_cast<float>(w),
             static_cast<float>(h)};
    if (atlas.Generation() != generation_ || atlas.NurseryGeneration() != nurseryGeneration_)
      Sweep();  // placing it emptied the nursery or started the pages again
  } else {
    while (!aloneAges_.empty() && alonePixels_ + pixels > kMaxPixels) DropAlone(aloneAges_.back());
    e.alone = renderer_.CreateTexture(w, h, rgba.data());
    if (!e.alone) return {};
    aloneAges_.push_front(key);
    e.age = aloneAges_.begin();
    alonePixels_ += pixels;
    e.src = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
  pixels_ += pixels;
  const Entry& stored = entries_[key] = std::move(e);
  return {stored.place ? stored.place.page.get() : stored.alone.get(), stored.src, stored.core};
}

ShapeCache::Core ShapeCache::FindCore(const uint8_t* rgba, int width, int height) {
  if (width <= 0 || height <= 0 || width * height < kMinCorePixels) return {};
  auto at = [&](int x, int y) {
    uint32_t v;
    std::memcpy(&v, rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4, 4);
    return v;
  };
  const uint32_t centre = at(width / 2, height / 2);
  // The largest rectangle of centre-coloured pixels: row by row, the run of such pixels above
  // each column is a histogram, and its largest rectangle is found with a stack.
  std::vector<int> run(static_cast<size_t>(width) + 1, 0), stack;
  stack.reserve(static_cast<size_t>(width) + 1);
  int bestArea = 0, bx = 0, by = 0, bw = 0, bh = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      run[static_cast<size_t>(x)] = at(x, y) == centre ? run[static_cast<size_t>(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= width; ++x) {
      const int hgt = x < width ? run[static_cast<size_t>(x)] : 0;
      while (!stack.empty() && run[static_cast<size_t>(stack.back())] >= hgt) {
        const int top = run[static_cast<size_t>(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        if (top * (x - left) > bestArea) {
          bestArea = top * (x - left);
          bx = left;
          bw = x - left;
          bh = top;
          by = y - top + 1;
        }
      }
      stack.push_back(x);
    }
  }
  if (bestArea < kMinCorePixels) return {};
  uint8_t c[4];
  std::memcpy(c, &centre, 4);
  return {{static_cast<float>(bx), static_cast<float>(by), static_cast<float>(bw),
           static_cast<float>(bh)},
          Color(c[0], c[1], c[2], c[3])};
}

bool ShapeCache::Moved(const Key& still, const Key& here) {
  auto [it, added] = seen_.try_emplace(still, Seen{here, played_});
  if (added) return false;
  const bool moved = it->second.played == played_ - 1 && !(it->second.here == here);
  it->second = {here, played_};
  return moved;
}

void ShapeCache::NewFrame(int64_t played) {
  madeThisFrame_ = 0;
  ++frame_;
  played_ = played >= 0 ? played : played_ + 1;
  // Shapes not seen for a second are forgotten.
  if (frame_ % 64 == 0)
    std::erase_if(seen_, [&](const auto& s) { return played_ - s.second.played > 64; });
  // Between frames no draw waits for the nursery; once half full it starts again from empty.
  AtlasPages& atlas = renderer_.Atlas();
  if (atlas.NurseryRowsUsed() > AtlasPages::kNurseryRows / 2) atlas.EmptyNursery();
}

void ShapeCache::DropAlone(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  const size_t pixels = static_cast<size_t>(key.width) * static_cast<size_t>(key.height);
  pixels_ -= pixels;
  alonePixels_ -= pixels;
  aloneAges_.erase(it->second.age);
  entries_.erase(it);
}

void ShapeCache::Clear() {
  entries_.clear();
  seen_.clear();
  aloneAges_.clear();
  pixels_ = alonePixels_ = 0;
}

size_t ShapeCache::Pages() const {
  return renderer_.Atlas().Pages();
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
  static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
  // Triangles opaque at every corner are written without blending: the same pixels (blending at
  // full alpha replaces what lies under it), without the software renderer's blending of each
  // triangle through a picture of its own the size of its bounds. Runs of them and of the others
  // go in turn, in the mesh's order.
  const std::vector<Vertex>& vs = boxMesh.vertices;
  const std::vector<int>& is = boxMesh.indices;
  auto opaqueAt = [&](size_t t) {
    for (size_t k = t; k < t + 3; ++k) {
      const int i = is[k];
      if (i < 0 || static_cast<size_t>(i) >= vs.size() || vs[static_cast<size_t>(i)].color.a != 255)
        return false;
    }
    return true;
  };
  for (size_t start = 0; start + 3 <= is.size();) {
    const bool opaque = opaqueAt(start);
    size_t end = start + 3;
    while (end + 3 <= is.size() && opaqueAt(end) == opaque) end += 3;
    SDL_SetRenderDrawBlendMode(r, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, reinterpret_cast<const SDL_Vertex*>(vs.data()),
                       static_cast<int>(vs.size()), is.data() + start,
                       static_cast<int>(end - start));
    start = end;
  }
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
