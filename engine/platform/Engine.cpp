/*
 * Sets up the SDL libraries, backend, texture cache and audio in Start, drives them frame by
 * frame, and takes them down in the destructor, users before what they use. Frame passes control
 * from events and hooks through time, scheduled work and the scenes to drawing, then stores the
 * frame's duration for the next one to advance by. Start must succeed before Frame, since the
 * backend does not exist until then. A quit request only sets a flag that Frame checks; the quit
 * broadcast happens once, from Run or else from the destructor.
 */
#include "engine/platform/Engine.h"

#include <chrono>

#include "engine/render/AtlasPages.h"
#include "engine/render/ShapeCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextEngine.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  g_engine = this;
}

Engine::~Engine() {
  if (started_ && !quitHooksRan_) {
    quitHooksRan_ = true;
    scenes_.BroadcastQuit();
  }
  scenes_.Shutdown();
  // Text textures and open fonts (the emoji pictures use the same fonts) go while the renderer
  // and the font renderer still exist.
  TextEngine::Get().Clear();
  if (backend_) {
    backend_->GetRenderer().Shapes().Clear();
    backend_->GetRenderer().Atlas().Clear();
  }
  // The cache was built on the backend's renderer, so it goes before the backend.
  textures_.reset();
  backend_.reset();
  Scheduler::Clear();
  Input::Reset();
  if (started_) {
    Audio::Default().Close();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
  // A newer engine may have taken the pointer since, and then it must stay.
  if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() {
  return g_engine;
}

bool Engine::Start(std::string& error) {
  if (SDL_Init(0) != 0) {
    error = std::string("could not start SDL: ") + SDL_GetError();
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    error = std::string("could not start the font renderer: ") + TTF_GetError();
    return false;
  }
  // Set before the backend opens, so that the destructor still shuts the libraries down when Open
  // fails.
  started_ = true;
  backend_ = options_.offscreen ? CreateOffscreenBackend() : CreateWindowBackend();
  if (!backend_->Open(options_.backend, error)) return false;
  backend_->onBackground = [this](bool bg) { bg ? SendToBackground() : BringToForeground(); };
  textures_ = std::make_unique<TextureCache>(backend_->GetRenderer());
  // Offscreen runs are silent: no sound device is needed or touched.
  Audio::Default().Open(backend_->HasAudio() ? AudioOutput::Device : AudioOutput::Silent);
  Vec2 size = backend_->GetRenderer().OutputSize();
  Screen::Set(static_cast<int>(size.x), static_cast<int>(size.y));
  return true;
}

bool Engine::Frame() {
  if (quit_) return false;
  const auto frameStart = std::chrono::steady_clock::now();
  if (!backend_->PumpEvents()) RequestQuit(0);
  // Indexing and re-reading the size let a hook add hooks, which may reallocate the list; the copy
  // keeps the running function alive.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    auto hook = hooks_[i].second;  // a hook may remove itself
    hook();
  }
  // A quit from the events or a frame hook ends the frame before the scenes update; a later one
  // lets the frame finish.
  if (quit_) return false;
  Vec2 size = backend_->GetRenderer().OutputSize();
  Screen::Set(static_cast<int>(size.x), static_cast<int>(size.y));

  Input::BeginFrame();
  for (size_t i = 0; i < inputHooks_.size(); ++i) {
    auto hook = inputHooks_[i].second;
    hook();
  }
  // Nothing has been timed yet at frame 0, so it takes the nominal step, 1/60 s at a target of 60.
  double dt = frames_ == 0 ? 1.0 / Time::TargetFrameRate() : lastFrameSeconds_;
  Time::Advance(dt);
  Scheduler::RunDue();
  Http::Default().Update();
  scenes_.RunStarts();
  scenes_.RunUpdate();
  scenes_.RunLateUpdate();
  if (!options_.offscreen || options_.drawOffscreenFrames || recording_) Draw(true);
  // Taken before NextFrame, so the wait for the frame rate is not counted.
  if (recording_) {
    FrameSample s;
    s.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
            .count();
    s.drawCalls = GetRenderer().DrawCalls();
    s.distinctTextures = GetRenderer().DistinctTextures();
    samples_.push_back(s);
  }
  scenes_.EndOfFrame();
  ++frames_;
  lastFrameSeconds_ = backend_->NextFrame(Time::TargetFrameRate());
  return !quit_;
}

void Engine::Draw(bool present) {
  Renderer& r = backend_->GetRenderer();
  r.ResetStats();
  r.Shapes().NewFrame(frames_);
  Camera* cam = Camera::Main();
  r.Clear(cam ? cam->backgroundColor : Color::Black());
  if (cam) SpriteRenderer::DrawAll(r, *cam);
  // Working on a copy lets a layer add or remove layers while drawing. Layers of equal order keep
  // the order they were added in: orders 5, 0, 5 draw as second, first, third.
  auto layers = layers_;
  std::stable_sort(layers.begin(), layers.end(),
                   [](auto& a, auto& b) { return a.order < b.order; });
  for (auto& l : layers) l.draw(r);
  r.Flush();
  if (present) backend_->Present();
}

int Engine::Run() {
  while (Frame()) {
  }
  if (!quitHooksRan_) {
    quitHooksRan_ = true;
    scenes_.BroadcastQuit();
  }
  return exitCode_;
}

// The first request decides the code: after RequestQuit(3), the 0 sent when the player closes the
// game changes nothing.
void Engine::RequestQuit(int exitCode) {
  if (!quit_) exitCode_ = exitCode;
  quit_ = true;
}

// The flag turns repeated notices into a single pause broadcast.
void Engine::SendToBackground() {
  if (background_) return;
  background_ = true;
  scenes_.BroadcastPause();
}

void Engine::BringToForeground() {
  if (!background_) return;
  background_ = false;
  scenes_.BroadcastResume();
}

int Engine::AddFrameHook(std::function<void()> hook) {
  int id = nextId_++;
  hooks_.emplace_back(id, std::move(hook));
  return id;
}

int Engine::AddInputHook(std::function<void()> hook) {
  int id = nextId_++;
  inputHooks_.emplace_back(id, std::move(hook));
  return id;
}

// Both hook lists take ids from one counter, so an id matches in at most one of them.
void Engine::RemoveFrameHook(int id) {
  std::erase_if(hooks_, [id](auto& h) { return h.first == id; });
  std::erase_if(inputHooks_, [id](auto& h) { return h.first == id; });
}

int Engine::AddRenderLayer(int order, std::function<void(Renderer&)> draw) {
  int id = nextId_++;
  layers_.push_back({id, order, std::move(draw)});
  return id;
}

void Engine::RemoveRenderLayer(int id) {
  std::erase_if(layers_, [id](auto& l) { return l.id == id; });
}

bool Engine::Screenshot(const std::string& path) {
  // A window's back buffer is undefined after presenting, and offscreen frames are drawn only
  // when read: draw the frame again (without presenting) before reading it.
  Draw(false);
  return backend_->GetRenderer().SavePng(path);
}

}  // namespace engine
