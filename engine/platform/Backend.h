#pragma once
// What the engine needs from the machine it runs on: a surface to draw on, events, a clock that
// sets the pace of frames, and audio. Two backends implement it with the same drawing code:
//   window     an SDL window with an accelerated renderer, real time, real audio;
//   offscreen  SDL's software renderer into memory, no display and no audio device, and a
//              virtual clock that advances one fixed step per frame as fast as the CPU allows.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

struct BackendConfig {
  std::string title = "Merge Epochs";
  int width = 540;  // half the 1080 x 1920 design resolution
  int height = 960;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // False with a one-line reason when the backend cannot start.
  virtual bool Open(const BackendConfig& config, std::string& error) = 0;
  virtual Renderer& GetRenderer() = 0;
  // Queues this frame's input; returns false once the player asked to close the game.
  virtual bool PumpEvents() = 0;
  virtual void Present() = 0;
  // Waits for the next frame at the target rate and returns its duration in seconds.
  virtual double NextFrame(int targetFps) = 0;
  virtual bool IsOffscreen() const = 0;
  virtual bool HasAudio() const = 0;
  // Tells the player about an error that ends the game, in a dialog over the window, and waits
  // until it is closed. Offscreen there is nobody to tell: the log has it.
  virtual void ShowError(const std::string& title, const std::string& message) {
    (void)title;
    (void)message;
  }

  // Set by the engine: the application went to the background (true) or came back (false).
  std::function<void(bool background)> onBackground;
};

std::unique_ptr<Backend> CreateWindowBackend();
std::unique_ptr<Backend> CreateOffscreenBackend();
// True when a display is there to open a window on.
bool DisplayAvailable();

}  // namespace engine
