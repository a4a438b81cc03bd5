#pragma once
// The frame clock. Scaled time follows the time scale (0 stops the game, 2 runs it twice as
// fast); unscaled time is real time (or the offscreen backend's virtual time). The engine's loop
// advances it once per frame; everything reads it here.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime() { return delta_; }
  static float UnscaledDeltaTime() { return unscaledDelta_; }
  static double TimeSinceStart() { return time_; }
  static double UnscaledTimeSinceStart() { return unscaledTime_; }
  static float TimeScale() { return scale_; }
  static void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  static float FixedDeltaTime() { return fixedDelta_; }
  static void SetFixedDeltaTime(float seconds) { fixedDelta_ = seconds > 0 ? seconds : 0.02f; }
  static int64_t FrameCount() { return frames_; }
  // 60 or 30 in the game; the loop waits so that frames come no faster than this.
  static int TargetFrameRate() { return targetFps_; }
  static void SetTargetFrameRate(int fps) { targetFps_ = fps > 0 ? fps : 60; }
  // Longest frame time the game sees, so that a stall does not become one huge step.
  static constexpr float kMaxDeltaTime = 0.333f;

  // Called by the loop: advances the clock by one frame of the given real duration and returns
  // the number of fixed steps due in this frame.
  static int Advance(double unscaledSeconds);
  static void Reset();

 private:
  static inline float delta_ = 0, unscaledDelta_ = 0, scale_ = 1, fixedDelta_ = 0.02f;
  static inline double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
  static inline int64_t frames_ = 0;
  static inline int targetFps_ = 60;
};

}  // namespace engine
