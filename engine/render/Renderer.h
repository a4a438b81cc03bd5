#pragma once
// Drawing, the same for both backends: the window backend hands in an accelerated SDL renderer,
// the offscreen backend a software renderer that draws into memory. So an offscreen screenshot
// has the pixels a player sees. No SDL type appears in this header.
//
// Draws are batched: upright copies, triangles and filled rectangles are kept as quads and
// triangles, each with the clip it was made under, until something needs them on the target (a
// read-back, a texture update, another render target, the end of the frame), then sent with one
// geometry call per run of one texture and one clip. On the way a draw may move before others,
// but only past draws whose pixels it does not touch, so the picture is the one drawing them one
// by one gives: a frame's panels, labels and icons go out as a few calls however they interleave
// in the tree, and a draw its clip hides entirely is not sent at all.
//
// Nor is a draw that a later opaque one hides: a plain fill at full alpha, or an all-opaque
// texture copied untinted, on whole pixels, covers everything under it, so what lies wholly
// beneath (the board under a popup's body) is left out and a plain fill partly beneath is cut
// to the parts that show. A fill at full alpha, having nothing to blend with, is written
// without blending.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class AtlasPages;
class ShapeCache;

class Texture {
 public:
  Texture(void* nativeTexture, int width, int height, std::vector<uint8_t> alphaMask);
  // A texture going away first sends the draws still waiting for it.
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  void* Native() const { return native_; }
  // One alpha byte per pixel, row by row (empty when not kept). Shapes are fitted to it.
  const std::vector<uint8_t>& AlphaMask() const { return alpha_; }
  // Every pixel fully opaque (checked once when made): drawn untinted it replaces what lies
  // under it, so the renderer copies it without blending, the same picture for less work.
  bool Opaque() const;

 private:
  void* native_;
  int width_, height_;
  std::vector<uint8_t> alpha_;
};
using TexturePtr = std::shared_ptr<Texture>;

struct Vertex {
  Vec2 position;  // screen pixels
  Color color;
  Vec2 uv;  // 0..1 texture coordinates
};

class Renderer {
 public:
  // textureFormat (an SDL pixel format, 0 for none): the layout textures are made in. A software
  // renderer gets its target's, so that copies need no conversion of channels and its fastest
  // blending applies; an accelerated one keeps each picture's own.
  explicit Renderer(void* nativeRenderer, uint32_t textureFormat = 0);
  ~Renderer();

  Vec2 OutputSize() const;
  void Clear(Color color);
  void FillRect(RectF rect, Color color);
  // Draws a texture (or its src part, in texture pixels) into dst (screen pixels), tinted,
  // rotated by angleDegrees clockwise on screen around pivot (pixels from dst's top left).
  void DrawTexture(const Texture& texture, RectF dst, const RectF* src = nullptr,
                   Color tint = Color::White(), float angleDegrees = 0, Vec2 pivot = {-1, -1},
                   bool flipX = false, bool flipY = false);
  // Copies several parts of a texture (src rectangles in texture pixels) upright and unscaled to
  // their places (dst, screen pixels), tinted, as one draw: what lies under any of them lies
  // under all (a shape's frame around its filled middle).
  struct Part {
    RectF src, dst;
  };
  void DrawTextureParts(const Texture& texture, const Part* parts, int count, Color tint);
  // Says that the draw just made paints every pixel of `opaque` (screen pixels, whole) with full
  // alpha: what lies beneath it there may be left out. Nothing when that draw was not kept (its
  // clip hid it).
  void CoverLast(RectF opaque);
  // Triangles; texture may be null for plain colour.
  void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount);

  // Clipping: each push intersects with the current clip.
  void PushClip(RectF rect);
  void PopClip();

  // Sends the draws kept so far (see the top of this file). Anyone who changes a texture's pixels
  // or the render target behind the renderer's back calls this first.
  void Flush();
  // Switched off, every draw goes to SDL at once (comparisons and benchmarks use it).
  static void SetBatching(bool on);
  static bool Batching();

  // Pixels as R, G, B, A bytes (ownership passes to the texture).
  TexturePtr CreateTexture(int width, int height, const uint8_t* rgba, bool keepAlphaMask = false);
  // Wraps an SDL surface (an SDL_Surface*); the surface stays the caller's.
  TexturePtr CreateTextureFromSurface(void* surface, bool keepAlphaMask = false);

  // Reads back what has been drawn so far this frame, as R, G, B, A bytes.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  bool SavePng(const std::string& path);

  // Calls sent to SDL since the last ResetStats (a batch is one).
  int DrawCalls() const { return drawCalls_; }
  // Textures drawn since the last ResetStats (untextured draws count as one more).
  int DistinctTextures() const { return static_cast<int>(texturesSeen_.size()); }
  void ResetStats() {
    drawCalls_ = 0;
    texturesSeen_.clear();
  }
  // The pages glyphs and shapes are packed into (AtlasPages.h) and the shapes drawn once into
  // them (ShapeCache.h); both cleared with the renderer.
  AtlasPages& Atlas() { return *atlas_; }
  const AtlasPages& Atlas() const { return *atlas_; }
  ShapeCache& Shapes() { return *shapes_; }
  void* Native() const { return native_; }

 private:
  friend class Texture;
  // A draw waiting to be sent: triangles (indices into vertices_) of one texture (null for plain
  // colour), or a copy that goes alone (copy >= 0, into copies_): a turned one, or a part of a
  // texture whose coordinates would not come out exact.
  struct Clip {
    bool on = false;
    bool empty = false;  // a clip with nothing inside: draws made under it are dropped
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Clip&) const = default;
  };
  struct Pending {
    void* texture = nullptr;
    RectF bounds;  // screen pixels it may touch, inside its clip
    Clip clip;
    int firstIndex = 0, indexCount = 0;
    int copy = -1;
    bool fill = false;  // an untextured upright quad of one colour on whole pixels
    RectF cover;        // the pixels it makes opaque (empty for most draws)
  };
  struct LoneCopy {
    RectF dst;
    int src[4];
    bool hasSrc;
    Color tint;
    float angle;
    Vec2 pivot;
    int flip;
  };
  void ApplyClip();
  // Sets SDL's clip when it differs from what SDL has (or SDL's was changed behind our back).
  void UseClip(const Clip& clip);
  bool Keep(Pending& d);
  // Texture coordinates of a quad's edges.
  struct TexEdges {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };
  TexEdges Edges(const Texture& texture, int x, int y, int w, int h) const;
  void AddQuad(void* texture, RectF dst, TexEdges uv, Color color);
  // Marks a kept quad that is an upright rectangle on whole pixels (Pending::fill, cover).
  void MarkRectangle(Pending& d, const Vertex* corners, RectF cornersBounds);
  // Leaves out the draws that later opaque ones hide and cuts fills to what shows.
  void Cull();
  void AddTriangles(void* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
  void SendRun(const std::vector<int>& run, const Clip& clip);
  void SendCopy(void* texture, const LoneCopy& c);
  void Forget(void* texture);
  void Count(const void* texture) {
    ++drawCalls_;
    texturesSeen_.insert(texture);
  }
  void* native_;
  bool software_ = false;  // SDL's software renderer (it reads texture coordinates back to texels)
  uint32_t textureFormat_ = 0;
  bool refusedLogged_ = false;
  int lastKept_ = -1;  // the draw the last call kept (for CoverLast), or -1
  int drawCalls_ = 0;
  std::unordered_set<const void*> texturesSeen_;
  std::unique_ptr<AtlasPages> atlas_;
  std::unique_ptr<ShapeCache> shapes_;
  std::vector<RectF> clips_;
  Clip clip_;  // the clip new draws are made under
  Clip sdlClip_;
  bool sdlClipKnown_ = false;
  std::vector<Pending> pending_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<LoneCopy> copies_;
  // Flush's working lists, kept to spare allocations.
  std::vector<int> layerOf_;
  std::vector<Pending> kept_;
  std::vector<RectF> covers_;
  std::vector<std::vector<int>> layers_;
};

}  // namespace engine
