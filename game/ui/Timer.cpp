/*
 * Shows the time left until a fixed instant and reports when it has passed. Each refresh subtracts
 * the server time from the target, so the frame clock only decides when to redraw and slow frames
 * cause no drift.
 */
#include "game/ui/Timer.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/TimeManager.h"
#include "game/numbers/StringsCache.h"
#include "game/state/StateServices.h"

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
}

void Timer::Awake() {
  if (label == nullptr) label = GetNode().GetComponent<engine::Text>();
}

// A second call replaces both target and callback. The callback may run before Init returns if the
// target has already passed.
void Timer::Init(int64_t targetTime, EndCallback endCallback) {
  target_ = targetTime;
  callback_ = std::move(endCallback);
  initialized_ = true;
  accumulator_ = 0;
  Refresh();
}

void Timer::OnEnable() {
  if (initialized_) Refresh();
}

void Timer::Update() {
  Tick(engine::Time::DeltaTime());
}

void Timer::Tick(float deltaTime) {
  if (!initialized_) return;
  accumulator_ += deltaTime;
  if (accumulator_ >= 1.0f) {
    // The remainder is dropped: a frame of 3.5 s causes one refresh, not three.
    accumulator_ = 0;
    Refresh();
  }
}

// For example, 3909 seconds give 1 hour, 5 minutes and 9 seconds: "01h 05m 09s".
std::string Timer::Format(int64_t secondsLeft) {
  const int64_t hours = secondsLeft / 3600;
  const int minutes = static_cast<int>((secondsLeft / 60) % 60);
  const int seconds = static_cast<int>(secondsLeft % 60);
  if (hours > 0)
    return StringsCache::GetNumberWithZero(static_cast<int>(hours)) + "h " +
           StringsCache::GetNumberWithZero(minutes) + "m " +
           StringsCache::GetNumberWithZero(seconds) + "s";
  return StringsCache::GetNumberWithZero(minutes) + "m " +
         StringsCache::GetNumberWithZero(seconds) + "s";
}

void Timer::Refresh() {
  if (label == nullptr) label = GetNode().GetComponent<engine::Text>();
  const int64_t left = (target_ - StateServices::Time().serverTime()) / kTicksPerSecond;
  if (label != nullptr) label->SetText(Format(left));
  if (left <= 0 && callback_) {
    // State is cleared and the callback moved out before the call, so the callback can call Init
    // on this timer and its new settings survive.
    initialized_ = false;
    EndCallback callback = std::move(callback_);
    callback_ = {};
    callback(label);
  }
}

std::string FormatBoosterCountdown(int64_t s) {
  if (s < 3600)
    return StringsCache::GetNumberWithZero(static_cast<int>(s / 60)) + "m " +
           StringsCache::GetNumberWithZero(static_cast<int>(s % 60)) + "s";
  return StringsCache::GetNumberWithZero(static_cast<int>(s / 3600)) + "h " +
         StringsCache::GetNumberWithZero(static_cast<int>((s / 60) % 60)) + "m";
}
