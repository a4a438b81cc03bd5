#pragma once
// TapChallengeMode: the timed tapping challenge. The board asks it whether a challenge is on
// (then creatures do not merge and taps count for the challenge) and tells it about taps; the
// challenge itself is not part of the game yet, so it is never active.
#include "engine/scene/Component.h"
#include "game/core/Event.h"

class TapChallengeMode : public engine::Component {
 public:
  Event<bool> OnActivated{"TapChallengeMode.OnActivated"};
  Event<> OnStarted{"TapChallengeMode.OnStarted"};

  bool IsActive() const { return _isActive; }
  // The clock runs and the challenge screen is up.
  bool IsInProgress() const { return _isInProgress && _isActive; }
  void AddScore() { ++CurrentScore; }
  int CurrentScore = 0;

 private:
  bool _isActive = false;
  bool _isInProgress = false;
};
