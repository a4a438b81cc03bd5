/*
 * Runs a timed battle: it raises events that ask for enemies, adds up the score for kills and
 * moves a reward level up and down. The battle's length lives in a player timer, while the last
 * wave and the level start are kept as stored times. Step sends waves and lowers the level, but
 * the end of the timer is noticed in IsActive, so that must be called regularly too. Ending has
 * two phases: StopCarnage reports the score, and Finish resets it, at once or after a delay.
 */
#include "game/board/CarnageMode.h"

#include <algorithm>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/time/DeviceClock.h"
#include "game/board/BoardContext.h"
#include "game/config/CarnageData.h"
#include "game/config/GameData.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

namespace {

// A stored whole number of the preference store; nothing when absent or not a number.
std::optional<int64_t> ReadStored(const char* key) {
  engine::Preferences& prefs = StateServices::Prefs();
  if (!prefs.HasKey(key)) return std::nullopt;
  std::string text = prefs.GetString(key);
  try {
    size_t used = 0;
    long long v = std::stoll(text, &used);
    // The whole text must be a number: "12abc" stops after 2 characters and is refused. Empty or
    // out-of-range text makes stoll throw and ends at the same warning.
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  engine::Log::Warning(std::string("[Board] the stored time ") + key +
                       " is not a number; it counts as now");
  return std::nullopt;
}

void Store(const char* key, int64_t value) {
  StateServices::Prefs().SetString(key, std::to_string(value));
}

}  // namespace

void CarnageMode::Awake() {
  // No battle has run yet; without this IsActive could report one.
  _isFinished = true;
}

void CarnageMode::OnDestroy() {
  *alive_ = false;
}

const CarnageData& CarnageMode::settings() const {
  return board::Data().Carnage;
}

int64_t CarnageMode::NowSeconds() {
  return engine::DeviceClock::UtcNowTicks() / ticksInSecond;
}

int64_t CarnageMode::NowMilliseconds() {
  return engine::DeviceClock::UtcNowTicks() / ticksInMillisecond;
}

// A missing time reads as now, so the elapsed time comes out near zero instead of huge.
int64_t CarnageMode::LastSpawnSeconds() const {
  return ReadStored(kLastSpawnKey).value_or(NowSeconds());
}

int64_t CarnageMode::LevelStartMilliseconds() const {
  return ReadStored(kLevelStartKey).value_or(NowMilliseconds());
}

PlayerTimer* CarnageMode::BattleTimer() const {
  PlayerTimers& timers = board::Player().Timers;
  // Id 0 means that no battle timer exists.
  if (timers.carnageDurationTimerId == 0) return nullptr;
  return timers.GetTimerById(timers.carnageDurationTimerId);
}

std::optional<int> CarnageMode::SecondsLeft() const {
  PlayerTimer* timer = BattleTimer();
  if (!timer) return std::nullopt;
  return std::max(0, timer->SecondsLeft());
}

// Has side effects. When the timer has run out during a battle, the first call stops it; the
// result stays true until Finish sets _isFinished. A timer still running while _isActive is false
// makes the mode active again.
bool CarnageMode::IsActive() {
  PlayerTimers& timers = board::Player().Timers;
  if (timers.carnageDurationTimerId != 0) {
    PlayerTimer* timer = BattleTimer();
    bool running = timer && !timer->IsFinished();
    if (_isActive && !running) StopCarnage(false);
    _isActive = running;
    if (!running) return !_isFinished;
    return true;
  }
  if (_isActive) StopCarnage(false);
  _isActive = false;
  return !_isFinished;
}

void CarnageMode::DisableCarnage() {
  PlayerTimers& timers = board::Player().Timers;
  if (timers.carnageDurationTimerId != 0) timers.RemoveTimer(timers.carnageDurationTimerId);
  timers.carnageDurationTimerId = 0;
  _isActive = false;
}

void CarnageMode::StartCarnage() {
  // The enemies are the current planet's event monsters: a normal planet has none to send.
  if (!board::IsEventPlanet() || !board::CurrentEvent()) {
    engine::Log::Warning("[Board] a battle can only start on an event planet");
    return;
  }
  // Cancels a delayed Finish left over from an earlier stop, which would otherwise end the new
  // battle.
  ++generation_;
  SetCurrentScore(BigInt(0));
  SetCurrentLevel(1);
  _isFinished = false;
  RunCarnageTimer();
  _isActive = true;
  // Raised once the state and timer are set, so listeners see a running battle before the first
  // enemies are requested.
  OnCarnageStarted.Raise();
  for (int i = 0; i < settings().creaturesAtStart; ++i) OnNeedToSpawnEnemy.Raise();
}

void CarnageMode::RunCarnageTimer() {
  Store(kLastSpawnKey, NowSeconds());
  Store(kLevelStartKey, NowMilliseconds());
  PlayerTimers& timers = board::Player().Timers;
  PlayerTimer* existing = BattleTimer();
  // A timer still running is kept with its remaining time; a finished one is removed and replaced.
  if (existing && !existing->IsFinished()) return;
  if (timers.carnageDurationTimerId != 0) timers.RemoveTimer(timers.carnageDurationTimerId);
  std::shared_ptr<PlayerTimer> timer = timers.AddTimer(settings().duration);
  timers.carnageDurationTimerId = timer->tId;
}

void CarnageMode::StopCarnage(bool finishInstantly) {
  _isFinished = false;
  _isActive = false;
  PlayerTimers& timers = board::Player().Timers;
  if (timers.carnageDurationTimerId != 0) timers.RemoveTimer(timers.carnageDurationTimerId);
  timers.carnageDurationTimerId = 0;
  int generation = ++generation_;
  // Listeners get the final score here, before Finish sets it to zero.
  OnCarnageStoped.Raise(_currentScore);
  // Stopping at once still has to end the battle: left unfinished, the mode would count as
  // active for ever and the board would stay hidden.
  if (finishInstantly) {
    Finish();
    return;
  }
  // The delayed call may come after this object is gone or after another start or stop. The weak
  // pointer detects the first, the changed generation number the second.
  std::weak_ptr<bool> alive = alive_;
  StateHooks::Get().CallWaitBefore(FinishTimeInterval, [this, alive, generation] {
    if (alive.expired() || generation != generation_) return;
    Finish();
  });
}

void CarnageMode::Finish() {
  SetCurrentScore(BigInt(0));
  SetCurrentLevel(1);
  _isFinished = true;
  OnCarnageFinished.Raise();
}

void CarnageMode::Step() {
  if (!_isActive) return;
  int64_t now = NowSeconds();
  if (now - LastSpawnSeconds() > settings().spawnIntervalSec) {
    size_t onBoard = carnageModeCreatures ? carnageModeCreatures->size() : 0;
    for (int i = WaveSize(onBoard); i > 0; --i) OnNeedToSpawnEnemy.Raise();
    // Stored even when the wave is empty, so a full board is looked at again only after another
    // interval.
    Store(kLastSpawnKey, now);
  }
  int64_t elapsed = NowMilliseconds() - LevelStartMilliseconds();
  // Widened before multiplying so that the milliseconds can't overflow an int. UpdateLevel
  // restarts the level clock, so the next drop needs the full time of the new level.
  if (elapsed > static_cast<int64_t>(CurrentModif().durationSec) * 1000) UpdateLevel(-2);
}

// Tops the board up to 5, then adds one at a time: 0 gives 5, 4 gives 1, 10 gives 1 and 11 gives
// none.
int CarnageMode::WaveSize(size_t onBoard) {
  if (onBoard <= 4) return 5 - static_cast<int>(onBoard);
  if (onBoard <= 10) return 1;
  return 0;
}

// Multiplies before dividing, so whole-number division loses as little as possible. A reward of
// 100 with 12 tenths scores 100 * 10 * 12 / 100 = 120.
BigInt CarnageMode::ScoredReward(const BigInt& killReward, const CarnageModificatorData& modif) {
  return killReward * BigInt(10) * BigInt(modif.RewardTenths()) / BigInt(100);
}

// Uses hundredths, so it can differ from the scored value: 100 with 125 hundredths shows 125.
BigInt CarnageMode::ShownReward(const BigInt& killReward, const CarnageModificatorData& modif) {
  return killReward * BigInt(100) * BigInt(modif.RewardHundredths()) / BigInt(10000);
}

void CarnageMode::AddScore(const BigInt& killReward) {
  // The kill is paid at the current level, before it raises the level.
  SetCurrentScore(_currentScore + ScoredReward(killReward, CurrentModif()));
  UpdateLevel(+1);
}

void CarnageMode::UpdateLevel(int levelChange) {
  SetCurrentLevel(_currentLevel + levelChange);
  // Restarts the clock even if clamping left the level unchanged, so kills at the top level still
  // hold it there.
  Store(kLevelStartKey, NowMilliseconds());
}

float CarnageMode::GetProgress() const {
  // Level 1 has nothing to drop to, so its progress stays at 0.
  if (_currentLevel == 1) return 0;
  int64_t duration = static_cast<int64_t>(CurrentModif().durationSec) * 1000;
  if (duration <= 0) return 1;
  int64_t elapsed = NowMilliseconds() - LevelStartMilliseconds();
  return static_cast<float>(elapsed) / static_cast<float>(duration);
}

const CarnageModificatorData& CarnageMode::CurrentModif() const {
  return settings().GetModificator(_currentLevel);
}

void CarnageMode::SetCurrentScore(const BigInt& score) {
  _currentScore = score;
  if (PlanetSave* planet = board::CurrentPlanet()) planet->carnage.carnageCurrentScore = score;
  OnScoreUpdated.Raise(_currentScore, _currentScore);
}

void CarnageMode::SetCurrentLevel(int level) {
  int count = static_cast<int>(settings().modificators.size());
  // Levels count from 1, so a drop of 2 from level 2 ends at 1. The inner max keeps the upper
  // bound valid for an empty list, since std::clamp requires low <= high.
  _currentLevel = std::clamp(level, 1, std::max(1, count));
  const CarnageModificatorData& modif = CurrentModif();
  OnLevelUpdated.Raise(modif.level, modif.rewardModificator);
}
