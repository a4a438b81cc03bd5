#pragma once
// The engine's frame loop, over one backend. One frame, in order:
//   1. the backend's events are queued (window) and the frame hooks run (the automation driver,
//      the network's completions);
//   2. Input::BeginFrame turns queued events into this frame's touches and keys, then the input
//      hooks run (the UI claims the touches it takes);
//   3. Time advances by the frame's duration (offscreen: exactly 1 / target frame rate);
//   4. due delayed calls and posted tasks run (Scheduler), then finished network requests call
//      back (Http);
//   5. Start of new components, then Update, then LateUpdate of every live component;
//   6. drawing: the camera's background, the world's sprites, then the render layers by order
//      (the UI draws in a layer), then present;
//   7. end of frame: destroyed nodes are freed and a requested scene load happens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"

namespace engine {

struct EngineOptions {
  bool offscreen = false;
  // Offscreen, a frame is drawn only when something reads the picture (a screenshot, a pixel
  // check), which lets scripted runs go many times faster; set this to draw every frame anyway.
  bool drawOffscreenFrames = false;
  BackendConfig backend;
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();

  // Opens the backend. False with a one-line reason.
  bool Start(std::string& error);
  // Runs one frame. False once the game should stop.
  bool Frame();
  // Frames until a quit is requested; then the quit hooks run. Returns the exit code.
  int Run();

  void RequestQuit(int exitCode = 0);
  bool QuitRequested() const { return quit_; }
  int ExitCode() const { return exitCode_; }

  // The application going to the background and coming back (pause / resume hooks).
  void SendToBackground();
  void BringToForeground();
  bool InBackground() const { return background_; }

  // Work to run at step 1 of every frame; returns an id for RemoveFrameHook.
  int AddFrameHook(std::function<void()> hook);
  // Work to run right after Input::BeginFrame, before time advances (the UI takes its touches
  // here, so that what it does not take is left for the board). Same ids as frame hooks.
  int AddInputHook(std::function<void()> hook);
  void RemoveFrameHook(int id);
  // Drawing after the world's sprites, lowest order first.
  int AddRenderLayer(int order, std::function<void(Renderer&)> draw);
  void RemoveRenderLayer(int id);

  // Draws the current frame (without presenting it) and writes it to a PNG file.
  bool Screenshot(const std::string& path);
  // Draws the current frame without presenting it, so that its pixels can be read.
  void DrawForReading() { Draw(false); }

  SceneManager& Scenes() { return scenes_; }
  Renderer& GetRenderer() { return backend_->GetRenderer(); }
  TextureCache& Textures() { return *textures_; }
  Backend& GetBackend() { return *backend_; }
  bool IsOffscreen() const { return options_.offscreen; }
  int64_t FrameIndex() const { return frames_; }

  // Frame statistics: while recording, every frame is drawn (offscreen too) and the time of its
  // update and draw, its draw calls and its distinct textures are kept.
  struct FrameSample {
    double milliseconds = 0;
    int drawCalls = 0;
    int distinctTextures = 0;
  };
  void RecordFrames(bool on) {
    recording_ = on;
    if (on) samples_.clear();
  }
  const std::vector<FrameSample>& RecordedFrames() const { return samples_; }

  static Engine* Current();

 private:
  void Draw(bool present);

  EngineOptions options_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<TextureCache> textures_;
  SceneManager scenes_;
  bool started_ = false;
  bool quit_ = false;
  bool quitHooksRan_ = false;
  int exitCode_ = 0;
  bool background_ = false;
  int64_t frames_ = 0;
  bool recording_ = false;
  std::vector<FrameSample> samples_;
  double lastFrameSeconds_ = 1.0 / 60;
  int nextId_ = 1;
  std::vector<std::pair<int, std::function<void()>>> hooks_;
  std::vector<std::pair<int, std::function<void()>>> inputHooks_;
  struct Layer {
    int id, order;
    std::function<void(Renderer&)> draw;
  };
  std::vector<Layer> layers_;
};

}  // namespace engine
