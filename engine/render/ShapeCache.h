#pragma once
// Pictures drawn without art (rounded panels, discs, soft shadows, outlines) are the same from one
// frame to the next, but filling their triangles again every frame is most of what a frame costs
// on a software renderer. The cache draws each one once into a texture, keyed by everything that
// decides its pixels (kind, size on screen, radius, colours, outline, blur), and later frames only
// copy that texture. It is bounded (least recently used shapes go first), makes at most a few new
// textures per frame so that a popup's scale-in does not stall, and is cleared with the renderer.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"

namespace engine {

class ShapeCache {
 public:
  // What decides a shape's pixels: its triangles in screen pixels from the top left of its box
  // (to a quarter of a pixel) with their colours, as two independent hashes, and the box.
  struct Key {
    uint64_t a = 0, b = 0;
    int width = 0, height = 0;
    bool operator==(const Key& o) const {
      return a == o.a && b == o.b && width == o.width && height == o.height;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return static_cast<size_t>(k.a ^ (k.b << 1)); }
  };
  // The key of a mesh already in box pixels.
  static Key KeyOf(const Mesh& mesh, int width, int height);

  static constexpr size_t kMaxEntries = 768;
  static constexpr size_t kMaxPixels = 24u * 1024 * 1024;  // about 96 MB of RGBA at most
  static constexpr int kNewPerFrame = 24;

  explicit ShapeCache(Renderer& renderer) : renderer_(renderer) {}

  // The texture of a shape whose mesh `build` makes in screen pixels, with (0, 0) at the top
  // left of a `width` x `height` pixel box. Nullptr when the shape should be drawn directly this
  // frame (the cache is off, the frame's budget of new textures is spent, or the target failed).
  TexturePtr Get(const Key& key, const Mesh& boxMesh);

  // A new frame: the budget of new textures starts again.
  void NewFrame() { madeThisFrame_ = 0; }
  void Clear();
  size_t Size() const { return entries_.size(); }
  size_t Pixels() const { return pixels_; }

  // Switched off, every shape is drawn from its triangles (benchmarks compare the two).
  static void SetEnabled(bool enabled);
  static bool Enabled();

 private:
  struct Entry {
    TexturePtr texture;
    std::list<Key>::iterator age;
  };
  TexturePtr Make(const Mesh& boxMesh, int width, int height);

  Renderer& renderer_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::list<Key> ages_;  // most recently used first
  size_t pixels_ = 0;
  int madeThisFrame_ = 0;
};

}  // namespace engine
