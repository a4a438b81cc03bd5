#include "engine/render/ShapeCache.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/io/Log.h"

namespace engine {
namespace {

bool g_enabled = true;

// FNV-1a over 32-bit words, with two different offsets for two independent hashes.
struct Hasher {
  uint64_t h;
  void Add(uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xff;
      h *= 0x100000001b3ull;
    }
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
  Hasher a{0xcbf29ce484222325ull}, b{0x84222325cbf29ce4ull};
  auto add = [&](uint32_t v) {
    a.Add(v);
    b.Add(v ^ 0x9e3779b9u);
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

TexturePtr ShapeCache::Get(const Key& key, const Mesh& boxMesh) {
  if (!g_enabled || key.width <= 0 || key.height <= 0) return nullptr;
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    ages_.splice(ages_.begin(), ages_, it->second.age);
    return it->second.texture;
  }
  if (madeThisFrame_ >= kNewPerFrame) return nullptr;
  ++madeThisFrame_;
  TexturePtr texture = Make(boxMesh, key.width, key.height);
  if (!texture) return nullptr;
  const size_t pixels = static_cast<size_t>(key.width) * static_cast<size_t>(key.height);
  while (!ages_.empty() && (entries_.size() >= kMaxEntries || pixels_ + pixels > kMaxPixels)) {
    auto old = entries_.find(ages_.back());
    pixels_ -= static_cast<size_t>(old->first.width) * static_cast<size_t>(old->first.height);
    entries_.erase(old);
    ages_.pop_back();
  }
  ages_.push_front(key);
  entries_[key] = {texture, ages_.begin()};
  pixels_ += pixels;
  return texture;
}

void ShapeCache::Clear() {
  entries_.clear();
  ages_.clear();
  pixels_ = 0;
}

TexturePtr ShapeCache::Make(const Mesh& boxMesh, int width, int height) {
  auto* r = static_cast<SDL_Renderer*>(renderer_.Native());
  SDL_Texture* target =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, target) != 0) {
    SDL_DestroyTexture(target);
    return nullptr;
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
  SDL_RenderGeometry(r, nullptr, reinterpret_cast<const SDL_Vertex*>(boxMesh.vertices.data()),
                     static_cast<int>(boxMesh.vertices.size()), boxMesh.indices.data(),
                     static_cast<int>(boxMesh.indices.size()));
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
  SDL_SetRenderTarget(r, previous);
  SDL_DestroyTexture(target);
  renderer_.ApplyClip();
  if (!read) return nullptr;
  // Blending onto a transparent picture leaves its colours multiplied by their coverage; the
  // texture is drawn with ordinary blending, so they are divided back.
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    if (a == 0 || a == 255) continue;
    for (size_t c = 0; c < 3; ++c)
      rgba[i + c] = static_cast<uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
  }
  return renderer_.CreateTexture(width, height, rgba.data());
}

}  // namespace engine
