#pragma once
// Timer: a countdown label to an instant of the game clock (server time, 100-ns ticks). Once
// initialised it rewrites its text once per second of frame time and whenever it is enabled:
// "05h 03m 09s" while whole hours are left, else "03m 09s". When the time is up and a callback
// was given, it stops and calls the callback once with its label (a target already past does so
// at once, after showing the zero or negative count).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class Timer : public engine::Component {
 public:
  using EndCallback = std::function<void(engine::Text* label)>;

  engine::Text* label = nullptr;  // default: the text on the same node

  void Init(int64_t targetTime, EndCallback endCallback = {});
  bool Initialized() const { return initialized_; }
  // One frame of `deltaTime` seconds (Update calls it).
  void Tick(float deltaTime);
  // The text for a number of seconds left.
  static std::string Format(int64_t secondsLeft);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
  int64_t target_ = 0;
  EndCallback callback_;
  bool initialized_ = false;
  float accumulator_ = 0;
};

// The short countdown of the booster markers: "07m 05s" below an hour, "02h 15m" from an hour
// on (two digits at least).
std::string FormatBoosterCountdown(int64_t seconds);
