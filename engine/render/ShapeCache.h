#pragma once
// Pictures drawn without art (rounded panels, discs, soft shadows, outlines) are the same from one
// frame to the next, but filling their triangles again every frame is most of what a frame costs
// on a software renderer. The cache draws each one once, keyed by everything that decides its
// pixels (kind, size on screen, radius, colours, outline, blur), and later frames only copy it.
//
// Shapes up to half a page on a side go into the atlas pages the text engine's glyphs are on
// (AtlasPages.h), so that panels, shadows, rings and the labels on them share a texture and their
// copies go to the renderer as one batch; a larger one (a popup's card and its shadow) gets a
// texture of its own, kMaxPixels of them at most (least recently used first). A new shape goes to
// the atlas's nursery and moves to the pages when a later frame draws it again, so that one
// changing every frame (a badge pulsing, a popup scaling in) never fills them. A shape is drawn
// by a software renderer of the cache's own into memory, so making one never interrupts the
// frame's batches; at most a few are made per frame so that opening a window does not stall. The
// cache is cleared with the renderer.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/render/AtlasPages.h"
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

  // The middle of a shape that is one colour throughout (a panel's body, the inside of a ring,
  // the even middle of a shadow): the largest rectangle of the picture whose pixels all equal
  // its centre pixel, in pixels from the picture's top left. A picture's frame around it is
  // copied and its core filled with the colour, which costs a fraction of blending it and lets
  // the renderer leave out what an opaque core hides (Renderer.h). Empty (w == 0) when the
  // shape has no such middle worth the split: under kMinCorePixels.
  struct Core {
    RectF rect;
    Color color;
    explicit operator bool() const { return rect.w > 0 && rect.h > 0; }
  };
  static constexpr int kMinCorePixels = 1024;
  // The core of a picture of straight-alpha RGBA pixels (as Rasterize makes them).
  static Core FindCore(const uint8_t* rgba, int width, int height);

  // Where a cached shape's pixels are: a texture and the part of it (in texture pixels), and its
  // core. Valid until the next Get or Clear.
  struct Picture {
    const Texture* texture = nullptr;
    RectF src;
    Core core;
    explicit operator bool() const { return texture != nullptr; }
  };

  static constexpr size_t kMaxPixels = 16u * 1024 * 1024;  // of shapes with a texture of their own
  static constexpr int kNewPerFrame = 24;

  explicit ShapeCache(Renderer& renderer) : renderer_(renderer) {}
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // The picture of a shape whose mesh `build` makes in screen pixels, with (0, 0) at the top
  // left of a `width` x `height` pixel box. Empty when the shape should be drawn directly this
  // frame (the cache is off, the frame's budget of new shapes is spent, or drawing it failed).
  // A passing shape (`passing`: one drawn at its own size for an animation, whose end draws it
  // at its place) stays in the nursery however often it is drawn, and is made again after the
  // nursery empties, so that a window's opening never fills the pages with its pictures.
  Picture Get(const Key& key, const Mesh& boxMesh, bool passing = false);

  // Whether a shape (keyed with its corner on a whole pixel, `still`) was drawn in the frame just
  // before at another place (its key where it is now, `here`); notes where it is now. A shape
  // that moves every frame would otherwise be drawn anew every frame. Only the frame just before
  // counts: a shape drawn again after frames that were not drawn (offscreen, between
  // screenshots) stands where it is.
  bool Moved(const Key& still, const Key& here);

  // A new frame drawn: the budget of new textures starts again. `played` is the number of the
  // frame among all the frames played, drawn or not (by default, the one after the last drawn).
  void NewFrame(int64_t played = -1);
  void Clear();
  size_t Size() const { return entries_.size(); }
  bool Has(const Key& key) const { return entries_.count(key) != 0; }
  // Pixels of the shapes kept (their own textures and their places in the atlas).
  size_t Pixels() const { return pixels_; }
  // Atlas pages (shared with the glyphs).
  size_t Pages() const;

  // Switched off, every shape is drawn from its triangles (benchmarks compare the two).
  static void SetEnabled(bool enabled);
  static bool Enabled();

 private:
  struct Entry {
    AtlasPages::Place place;  // in the atlas, or
    TexturePtr alone;         // a texture of its own
    RectF src;
    Core core;
    std::list<Key>::iterator age;  // shapes with their own texture only
    bool young = false;            // in the nursery until a second frame draws it
    bool stale = false;            // young, and the nursery emptied under it
    std::vector<uint8_t> pixels;   // of a young shape
    uint64_t born = 0;
  };
  // Draws the mesh into rgba (width x height, straight alpha).
  bool Rasterize(const Mesh& boxMesh, int width, int height, std::vector<uint8_t>& rgba);
  // Forgets the shapes whose places the atlas has let go.
  void Sweep();
  void DropAlone(const Key& key);

  struct Seen {
    Key here;
    int64_t played = 0;
  };

  Renderer& renderer_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::unordered_map<Key, Seen, KeyHash> seen_;  // by the still key (Moved)
  std::list<Key> aloneAges_;                     // most recently used first
  size_t pixels_ = 0, alonePixels_ = 0;
  int madeThisFrame_ = 0;
  uint64_t frame_ = 1;
  int64_t played_ = 1;
  uint64_t generation_ = 0, nurseryGeneration_ = 0;  // of the atlas, when last swept
};

}  // namespace engine
