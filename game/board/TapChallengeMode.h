#pragma once
// TapChallengeMode: the tap challenge, a short race to tap creatures a target number of times
// before the clock runs out. It starts when a planet's merge bonus completes (the money bar opens
// the challenge window, which activates and starts it). While it runs, creatures do not merge
// and every manual tap on a creature of a normal planet counts exactly one, whatever it earned.
// Reaching the target wins at once; the clock reaching zero loses. The target grows with every
// win and shrinks with every loss, never below the base count nor above the maximum. A lost
// challenge can be played once more (after a video) with the score and target it ended on, for
// the table's extra time.
//
//   Idle     not active, not in progress, finished
//   Running  active, in progress, not finished   (ActivateChallenge, then StartChallenge)
//   Ended    not active, not in progress, finished (StopChallenge, then DisableChallenge)
//
// The clock is game time. An extra time of zero ends a second chance at once as a loss (the
// content checker refuses such a table).
#include "engine/scene/Component.h"
#include "game/config/TapChallenge.h"
#include "game/core/Event.h"
#include "game/numbers/BigInt.h"
#include "game/state/TapChallengeResult.h"
#include "game/state/TapChallengeSave.h"

class TapChallengeMode : public engine::Component {
 public:
  Event<TapChallengeResult> OnFinished{"TapChallengeMode.OnFinished"};
  Event<> OnStarted{"TapChallengeMode.OnStarted"};
  Event<bool> OnActivated{"TapChallengeMode.OnActivated"};
  Event<BigInt> OnScoreUpdated{"TapChallengeMode.OnScoreUpdated"};

  // The table the challenge plays by; the loaded content's when not set.
  const TapChallenge* settings = nullptr;

  bool IsFinished() const { return _isFinished; }
  bool IsActive() const { return _isActive; }
  // The clock runs and the challenge screen is up.
  bool IsInProgress() const { return _isInProgress && _isActive; }
  // Seconds left; 0 once finished.
  float TimeRemains() const;
  float Duration() const { return _duration; }
  bool IsReplay() const { return _isReplay; }
  int CurrentScore() const { return _currentScore; }
  void SetCurrentScore(int score);
  int TargetScore() const { return _targetScore; }

  // The target of a fresh challenge: the base count, plus the taps added per win, minus those
  // taken per loss, held between the base count and the maximum.
  static int TargetFor(const TapChallenge& table, const TapChallengeSave& save);

  void ActivateChallenge();
  void DisableChallenge();
  void StartChallenge(const TapChallengeSave& save);
  // The second chance after a loss.
  void StartChallenge(const TapChallengeResult& previousResult);
  // One counted tap (the tap's earnings do not matter); reaching the target wins.
  void AddScore(const BigInt& score);
  void StopChallenge(bool isWin);
  // Score / target and elapsed / duration, each 0 to 1.
  float GetScoreProgress() const;
  float GetTimeProgress() const;
  // The clock: a running challenge whose time is up is lost.
  void Step();

 protected:
  void Update() override { Step(); }

 private:
  const TapChallenge& Settings() const;
  bool _isFinished = true;
  bool _isActive = false;
  bool _isInProgress = false;
  float _duration = 20;
  bool _isReplay = false;
  int _currentScore = 0;
  int _targetScore = 0;
  double _timeStart = 0;
};
