/*
 * Keeps the score and the clock of a tap challenge. Both StartChallenge overloads set score,
 * target and clock before they raise OnStarted, and a win in AddScore or a timeout in Step ends
 * through StopChallenge, which raises OnFinished with the result. Activation is a separate flag:
 * AddScore needs it, while Step checks only that a challenge is in progress.
 */
#include "game/board/TapChallengeMode.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/config/GameData.h"
#include "game/state/StateServices.h"

namespace {
double Now() {
  return engine::Time::TimeSinceStart();
}
}  // namespace

const TapChallenge& TapChallengeMode::Settings() const {
  // The empty table is static so that the returned reference stays valid when neither source has a
  // table.
  static const TapChallenge kNone{};
  if (settings) return *settings;
  return StateServices::HasData() ? StateServices::Data().TapChallenge : kNone;
}

float TapChallengeMode::TimeRemains() const {
  if (_isFinished) return 0;
  return std::max(0.0f, _duration - static_cast<float>(Now() - _timeStart));
}

void TapChallengeMode::SetCurrentScore(int score) {
  _currentScore = score;
  OnScoreUpdated.Raise(BigInt(static_cast<int64_t>(score)));
}

// With a base of 20, 5 more per win and 3 less per loss, two wins and one loss give 27, while
// three losses alone give 11, raised to 20. The sums use 64 bits so that large counts do not
// overflow.
int TapChallengeMode::TargetFor(const TapChallenge& table, const TapChallengeSave& save) {
  const int64_t target =
      static_cast<int64_t>(table.baseClickCount) +
      static_cast<int64_t>(table.victoryDurationIncrease) * save.challengesWinedCount -
      static_cast<int64_t>(table.lostDurationDecrease) * save.challengesLostCount;
  // The maximum wins over the base when a table gets them the wrong way round.
  return static_cast<int>(
      std::min<int64_t>(std::max<int64_t>(target, table.baseClickCount), table.maxClickAmount));
}

void TapChallengeMode::ActivateChallenge() {
  _isActive = true;
  OnActivated.Raise(true);
}

void TapChallengeMode::DisableChallenge() {
  _isActive = false;
  OnActivated.Raise(false);
}

void TapChallengeMode::StartChallenge(const TapChallengeSave& save) {
  const TapChallenge& table = Settings();
  SetCurrentScore(0);
  _targetScore = TargetFor(table, save);
  _isReplay = false;
  _isInProgress = true;
  _isFinished = false;
  _duration = static_cast<float>(table.duration);
  _timeStart = Now();
  OnStarted.Raise();
}

void TapChallengeMode::StartChallenge(const TapChallengeResult& previousResult) {
  SetCurrentScore(previousResult.Score);
  _targetScore = previousResult.TargetScore;
  _isReplay = true;
  _isInProgress = true;
  _isFinished = false;
  _duration = static_cast<float>(Settings().additionalTime);
  _timeStart = Now();
  OnStarted.Raise();
}

void TapChallengeMode::AddScore(const BigInt&) {
  if (!IsInProgress()) return;
  SetCurrentScore(_currentScore + 1);
  if (_currentScore >= _targetScore) StopChallenge(true);
}

// Only the first stop after a start raises OnFinished, so a challenge cannot report two results.
// The flags are set before the event, and nothing is written after it, so a listener may start the
// next challenge from inside it.
void TapChallengeMode::StopChallenge(bool isWin) {
  const bool wasFinished = _isFinished;
  _isInProgress = false;
  _isFinished = true;
  if (wasFinished) return;
  OnFinished.Raise(TapChallengeResult{isWin, _currentScore, _targetScore, _isReplay});
}

float TapChallengeMode::GetScoreProgress() const {
  // A target of zero or less counts as reached, which also avoids dividing by zero.
  if (_targetScore <= 0) return 1;
  return std::clamp(static_cast<float>(_currentScore) / static_cast<float>(_targetScore), 0.0f,
                    1.0f);
}

float TapChallengeMode::GetTimeProgress() const {
  if (_duration <= 0) return 1;
  // TimeRemains is 0 once finished, so this reads 1 even after an early win.
  return std::clamp(1 - TimeRemains() / _duration, 0.0f, 1.0f);
}

void TapChallengeMode::Step() {
  if (!_isInProgress) return;
  // Compared as seconds left, not as a share of the duration: a duration of zero has no share
  // and would otherwise never run out.
  if (TimeRemains() <= 0) StopChallenge(false);
}
