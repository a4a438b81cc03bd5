#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

int Time::Advance(double unscaledSeconds) {
  unscaledSeconds = std::clamp(unscaledSeconds, 0.0, static_cast<double>(kMaxDeltaTime));
  unscaledDelta_ = static_cast<float>(unscaledSeconds);
  delta_ = unscaledDelta_ * scale_;
  unscaledTime_ += unscaledSeconds;
  time_ += delta_;
  ++frames_;
  fixedAccumulator_ += delta_;
  int steps = 0;
  // At most a few fixed steps per frame, so a slow machine does not spiral.
  while (fixedAccumulator_ >= fixedDelta_ && steps < 8) {
    fixedAccumulator_ -= fixedDelta_;
    ++steps;
  }
  if (steps == 8) fixedAccumulator_ = 0;
  return steps;
}

void Time::Reset() {
  delta_ = unscaledDelta_ = 0;
  scale_ = 1;
  fixedDelta_ = 0.02f;
  time_ = unscaledTime_ = fixedAccumulator_ = 0;
  frames_ = 0;
  targetFps_ = 60;
}

}  // namespace engine
