/*
 * Runs the engine in a desktop or phone window through SDL. Open brings up video, clipboard,
 * window and renderer in that order, and the destructor takes them down in reverse dependency
 * order. Each frame, PumpEvents translates SDL events into Input's queues, Present shows the drawn
 * picture, and NextFrame paces the loop and reports the elapsed time. Open must have succeeded
 * before the other frame methods are used, because they rely on the window and renderer it
 * creates.
 */
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/io/Log.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

// Returns 0 for a key the game has no code for, and the callers drop it. Printable ASCII passes
// unchanged: SDL names letter keys by their lowercase character, which matches KeyCode.
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return kKeyEscape;
    case SDLK_RETURN:
      return kKeyReturn;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_DOWN:
      return kKeyDown;
    default:
      if (k >= 32 && k < 127) return static_cast<KeyCode>(k);
      return 0;
  }
}

class WindowBackend final : public Backend {
 public:
  ~WindowBackend() override {
    // The connected clipboard functions call SDL, so they are replaced before video stops. The
    // Renderer wrapper goes before the SDL renderer it uses, and that before its window. The
    // checks also let this run after an Open that failed halfway.
    if (started_) Clipboard::Connect({});
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool Open(const BackendConfig& config, std::string& error) override {
    // Stops SDL from inventing touch events for the mouse and mouse events for touches. Otherwise
    // one press would arrive twice, as finger 0 and as another finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("could not start the video system: ") + SDL_GetError();
      return false;
    }
    started_ = true;
    Clipboard::Connect(
        {.set = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
         .get = []() -> std::optional<std::string> {
           if (!SDL_HasClipboardText()) return std::nullopt;
           // SDL allocates this text, and it must be released with SDL_free, so it is copied into
           // a string first.
           char* text = SDL_GetClipboardText();
           if (!text) return std::nullopt;
           std::string copy(text);
           SDL_free(text);
           return copy;
         }});
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error = std::string("could not open the window: ") + SDL_GetError();
      return false;
    }
    sdlRenderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Machines without a usable accelerated driver still get a picture, drawn by the CPU.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
      error = std::string("could not create a renderer: ") + SDL_GetError();
      return false;
    }
    // Drawing into the window's own surface, pictures in its layout (with alpha) copy fastest.
    uint32_t textureFormat = 0;
    SDL_RendererInfo info;
    // The format stays 0 for an accelerated renderer or another window layout. RGB888 counts as a
    // match because SDL stores it in 32 bits with the colours placed as in ARGB8888, the top byte
    // unused.
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
      const Uint32 windowFormat = SDL_GetWindowPixelFormat(window_);
      if (windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888)
        textureFormat = SDL_PIXELFORMAT_ARGB8888;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, textureFormat);
    // The first NextFrame measures from here, so the time spent opening the window is not counted
    // as game time.
    last_ = Clock::now();
    return true;
  }

  Renderer& GetRenderer() override { return *renderer_; }

  bool PumpEvents() override {
    SDL_Event e;
    bool keepGoing = true;
    int w = 1, h = 1, ow = 1, oh = 1;
    // Both sizes are read again on each pump, since the window can be resized. A window 540 points
    // wide with 1080 pixels of output gives sx = 2, so a click at x = 100 is queued at 200.
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
    // Mouse coordinates are window points; the game works in renderer pixels.
    float sx = static_cast<float>(ow) / static_cast<float>(w);
    float sy = static_cast<float>(oh) / static_cast<float>(h);
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          // The loop goes on to drain the remaining events; the caller learns of the quit from the
          // return value.
          keepGoing = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT)
            Input::QueuePointer(0, Input::PointerAction::Down, {e.button.x * sx, e.button.y * sy});
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT)
            Input::QueuePointer(0, Input::PointerAction::Up, {e.button.x * sx, e.button.y * sy});
          break;
        case SDL_MOUSEMOTION:
          Input::QueuePointer(0, Input::PointerAction::Move, {e.motion.x * sx, e.motion.y * sy});
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          auto action = e.type == SDL_FINGERDOWN ? Input::PointerAction::Down
                        : e.type == SDL_FINGERUP ? Input::PointerAction::Up
                                                 : Input::PointerAction::Move;
          // Finger ids start at 1 so that the mouse keeps id 0.
          Input::QueuePointer(
              1 + static_cast<int>(e.tfinger.fingerId % 1000), action,
              {e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh)});
          break;
        }
        case SDL_KEYDOWN:
          // The system's auto-repeat is left out, so a key held down queues a single press.
          if (!e.key.repeat)
            if (KeyCode k = MapKey(e.key.keysym.sym)) Input::QueueKey(k, true);
          break;
        case SDL_KEYUP:
          if (KeyCode k = MapKey(e.key.keysym.sym)) Input::QueueKey(k, false);
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          if (onBackground) onBackground(true);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          if (onBackground) onBackground(false);
          break;
        case SDL_WINDOWEVENT:
          // Minimizing a window is reported like a phone app going to the background, through the
          // same callback.
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && onBackground) onBackground(true);
          if (e.window.event == SDL_WINDOWEVENT_RESTORED && onBackground) onBackground(false);
          break;
        default:
          break;
      }
    }
    return keepGoing;
  }

  void Present() override { SDL_RenderPresent(sdlRenderer_); }

  // Sleeps until one frame after last_, then returns the time really measured. At 60 fps a frame
  // that took 10 ms waits about 6.7 ms more; one that took 30 ms does not wait and returns about
  // 0.03. Since last_ becomes the actual time, a late frame is not made up by shortening the next
  // ones. A target of zero or less means 60.
  double NextFrame(int targetFps) override {
    using namespace std::chrono;
    auto frame = duration<double>(1.0 / (targetFps > 0 ? targetFps : 60));
    auto due = last_ + duration_cast<Clock::duration>(frame);
    auto now = Clock::now();
    if (now < due) {
      std::this_thread::sleep_until(due);
      now = Clock::now();
    }
    double dt = duration<double>(now - last_).count();
    last_ = now;
    return dt;
  }

  void ShowError(const std::string& title, const std::string& message) override {
    // window_ may still be null when opening failed; SDL then shows the box without a parent.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window_);
  }
  bool IsOffscreen() const override { return false; }
  bool HasAudio() const override { return true; }

 private:
  using Clock = std::chrono::steady_clock;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  bool started_ = false;
  Clock::time_point last_;
};

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend() {
  return std::make_unique<WindowBackend>();
}

// A variable that is set but empty counts as no display.
bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace engine
