#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/io/Log.h"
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
}  // namespace

Texture::Texture(void* nativeTexture, int width, int height, std::vector<uint8_t> alphaMask)
    : native_(nativeTexture), width_(width), height_(height), alpha_(std::move(alphaMask)) {}

Texture::~Texture() {
  if (native_) SDL_DestroyTexture(static_cast<SDL_Texture*>(native_));
}

Renderer::Renderer(void* nativeRenderer)
    : native_(nativeRenderer), shapes_(std::make_unique<ShapeCache>(*this)) {
  SDL_SetRenderDrawBlendMode(R(native_), SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() = default;

Vec2 Renderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(R(native_), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::Clear(Color c) {
  SDL_SetRenderDrawColor(R(native_), c.r, c.g, c.b, c.a);
  SDL_RenderClear(R(native_));
  Count(nullptr);
}

void Renderer::FillRect(RectF rect, Color c) {
  SDL_SetRenderDrawColor(R(native_), c.r, c.g, c.b, c.a);
  SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(R(native_), &r);
  Count(nullptr);
}

void Renderer::DrawTexture(const Texture& texture, RectF dst, const RectF* src, Color tint,
                           float angleDegrees, Vec2 pivot, bool flipX, bool flipY) {
  auto* tex = static_cast<SDL_Texture*>(texture.Native());
  if (!tex || tint.a == 0) return;
  SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex, tint.a);
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  SDL_Rect s;
  if (src)
    s = {static_cast<int>(src->x), static_cast<int>(src->y), static_cast<int>(src->w),
         static_cast<int>(src->h)};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (angleDegrees == 0 && flip == 0) {
    SDL_RenderCopyF(R(native_), tex, src ? &s : nullptr, &d);
  } else {
    SDL_FPoint c{pivot.x < 0 ? dst.w / 2 : pivot.x, pivot.y < 0 ? dst.h / 2 : pivot.y};
    SDL_RenderCopyExF(R(native_), tex, src ? &s : nullptr, &d, angleDegrees, &c,
                      static_cast<SDL_RendererFlip>(flip));
  }
  Count(tex);
}

void Renderer::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
  static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
  SDL_Texture* tex = texture ? static_cast<SDL_Texture*>(texture->Native()) : nullptr;
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  SDL_RenderGeometry(R(native_), tex, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                     indices, indexCount);
  Count(tex);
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
  if (clips_.empty()) {
    SDL_RenderSetClipRect(R(native_), nullptr);
    return;
  }
  const RectF& c = clips_.back();
  SDL_Rect r{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w + 0.5f),
             static_cast<int>(c.h + 0.5f)};
  if (r.w <= 0 || r.h <= 0) r = {-1, -1, 1, 1};  // an empty clip draws nothing
  SDL_RenderSetClipRect(R(native_), &r);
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
  SDL_Texture* tex = SDL_CreateTextureFromSurface(R(native_), s);
  if (!tex) {
    Log::Error(std::string("texture creation failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return std::make_shared<Texture>(tex, s->w, s->h,
                                   keepAlphaMask ? AlphaOf(s) : std::vector<uint8_t>{});
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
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

bool Renderer::SavePng(const std::string& path) const {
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
