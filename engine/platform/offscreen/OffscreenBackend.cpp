#include <SDL.h>

#include "engine/platform/Backend.h"
#include "engine/time/DeviceClock.h"

namespace engine {
namespace {

class OffscreenBackend final : public Backend {
 public:
  ~OffscreenBackend() override {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  bool Open(const BackendConfig& config, std::string& error) override {
    // The layout a window's surface has on most desktops, and the one SDL's software blending
    // is fastest at; screenshots are read back as RGBA whatever it is.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
      error = std::string("could not create the offscreen surface: ") + SDL_GetError();
      return false;
    }
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
      error = std::string("could not create the software renderer: ") + SDL_GetError();
      return false;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888);
    // The device clock follows the virtual clock, so that an hour of game time offscreen is an
    // hour on every timer, however fast the run goes.
    DeviceClock::Freeze(DeviceClock::UtcNowTicks() - DeviceClock::OffsetTicks());
    return true;
  }

  Renderer& GetRenderer() override { return *renderer_; }
  bool PumpEvents() override { return true; }
  void Present() override {}

  double NextFrame(int targetFps) override {
    double dt = 1.0 / (targetFps > 0 ? targetFps : 60);
    DeviceClock::Advance(dt);
    return dt;
  }

  bool IsOffscreen() const override { return true; }
  bool HasAudio() const override { return false; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace

std::unique_ptr<Backend> CreateOffscreenBackend() { return std::make_unique<OffscreenBackend>(); }

}  // namespace engine
