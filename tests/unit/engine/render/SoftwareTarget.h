#pragma once
// A software renderer drawing into a picture in memory, as the offscreen backend does: the
// target of the drawing tests. Textures made through its renderer go before it does.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height, uint32_t format = SDL_PIXELFORMAT_RGBA32,
                 uint32_t textureFormat = 0) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (sdl_) renderer_ = std::make_unique<Renderer>(sdl_, textureFormat);
  }
  ~SoftwareTarget() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  // Null when SDL could not make it (SDL_GetError says why).
  Renderer* Get() { return renderer_.get(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
