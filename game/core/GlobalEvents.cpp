#include "game/core/GlobalEvents.h"

#include "engine/time/Time.h"

void GlobalEvents::ClearAll() {
  onFrame.Clear();
  onFrameDelta.Clear();
  onLateFrame.Clear();
  onLateFrameDelta.Clear();
  onFixedStep.Clear();
}

void GlobalEvents::Update() {
  // The engine's loop keeps no fixed-step callback of its own, so the steps are counted here on
  // the same scaled clock and with the same cap.
  fixedAccumulator_ += engine::Time::DeltaTime();
  const double step = engine::Time::FixedDeltaTime();
  int steps = 0;
  while (fixedAccumulator_ >= step && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= step;
    ++steps;
    onFixedStep.TryRaise();
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

  onFrame.TryRaise();
  onFrameDelta.TryRaise(engine::Time::DeltaTime());
}

void GlobalEvents::LateUpdate() {
  onLateFrame.TryRaise();
  onLateFrameDelta.TryRaise(engine::Time::DeltaTime());
}
