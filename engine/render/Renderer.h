#pragma once
// Drawing, the same for both backends: the window backend hands in an accelerated SDL renderer,
// the offscreen backend a software renderer that draws into memory. So an offscreen screenshot
// has the pixels a player sees. No SDL type appears in this header.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class ShapeCache;

class Texture {
 public:
  Texture(void* nativeTexture, int width, int height, std::vector<uint8_t> alphaMask);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  void* Native() const { return native_; }
  // One alpha byte per pixel, row by row (empty when not kept). Shapes are fitted to it.
  const std::vector<uint8_t>& AlphaMask() const { return alpha_; }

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
  explicit Renderer(void* nativeRenderer);
  ~Renderer();

  Vec2 OutputSize() const;
  void Clear(Color color);
  void FillRect(RectF rect, Color color);
  // Draws a texture (or its src part, in texture pixels) into dst (screen pixels), tinted,
  // rotated by angleDegrees clockwise on screen around pivot (pixels from dst's top left).
  void DrawTexture(const Texture& texture, RectF dst, const RectF* src = nullptr,
                   Color tint = Color::White(), float angleDegrees = 0, Vec2 pivot = {-1, -1},
                   bool flipX = false, bool flipY = false);
  // Triangles; texture may be null for plain colour.
  void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount);

  // Clipping: each push intersects with the current clip.
  void PushClip(RectF rect);
  void PopClip();

  // Pixels as R, G, B, A bytes (ownership passes to the texture).
  TexturePtr CreateTexture(int width, int height, const uint8_t* rgba, bool keepAlphaMask = false);
  // Wraps an SDL surface (an SDL_Surface*); the surface stays the caller's.
  TexturePtr CreateTextureFromSurface(void* surface, bool keepAlphaMask = false);

  // Reads back what has been drawn so far this frame, as R, G, B, A bytes.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  bool SavePng(const std::string& path) const;

  int DrawCalls() const { return drawCalls_; }
  // Textures drawn since the last ResetStats (untextured draws count as one more).
  int DistinctTextures() const { return static_cast<int>(texturesSeen_.size()); }
  void ResetStats() {
    drawCalls_ = 0;
    texturesSeen_.clear();
  }
  // The shapes drawn once into textures (ShapeCache.h); cleared with the renderer.
  ShapeCache& Shapes() { return *shapes_; }
  void* Native() const { return native_; }

 private:
  friend class ShapeCache;
  void ApplyClip();
  void Count(const void* texture) {
    ++drawCalls_;
    texturesSeen_.insert(texture);
  }
  void* native_;
  int drawCalls_ = 0;
  std::unordered_set<const void*> texturesSeen_;
  std::unique_ptr<ShapeCache> shapes_;
  std::vector<RectF> clips_;
};

}  // namespace engine
