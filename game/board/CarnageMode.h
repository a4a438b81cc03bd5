#pragma once
// CarnageMode: the battle of an event planet. While it runs, the board's own entities are hidden
// and waves of the event's first killable kind keep coming; every kill adds its reward, scaled
// by the combo multiplier of the current level, to the battle score instead of the purse. Kills
// in quick succession raise the level; a pause longer than the level's duration drops it by two.
// When the battle timer runs out the mode winds down for FinishTimeInterval seconds (the board
// clears the remaining enemies without reward), then it is idle again and the score is offered
// as event money (the reward window, opened by GameManager).
//
//   state          _isFinished   battle timer     IsActive
//   idle           true          none             false
//   running        false         has time left    true
//   winding down   false         none             true
//
// A battle never survives a restart: GameManager switches the mode off at creation and the
// board drops the saved battle enemies when it is rebuilt. The battle timer and the cooldown are
// player timers (carnageDurationTimerId, carnageCooldownTimerId); the time of the last wave and
// the start of the current level are kept in the preference store.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Event.h"
#include "game/numbers/BigInt.h"

class KillableView;
class PlayerTimer;
struct CarnageData;
struct CarnageModificatorData;

class CarnageMode : public engine::Component {
 public:
  static constexpr float FinishTimeInterval = 2.0f;
  static constexpr int64_t ticksInSecond = 10'000'000;
  static constexpr int64_t ticksInMillisecond = 10'000;
  static constexpr const char* kLastSpawnKey = "carnageLastTimeSpawned";
  static constexpr const char* kLevelStartKey = "lastModifStarted";

  Event<> OnNeedToSpawnEnemy{"CarnageMode.OnNeedToSpawnEnemy"};
  Event<BigInt> OnCarnageStoped{"CarnageMode.OnCarnageStoped"};
  Event<> OnCarnageFinished{"CarnageMode.OnCarnageFinished"};
  Event<> OnCarnageStarted{"CarnageMode.OnCarnageStarted"};
  Event<BigInt, BigInt> OnScoreUpdated{"CarnageMode.OnScoreUpdated"};
  Event<int, float> OnLevelUpdated{"CarnageMode.OnLevelUpdated"};

  // The battle's enemies, owned by the board view (EpochsView::carnageCreatures).
  std::vector<KillableView*>* carnageModeCreatures = nullptr;

  // Running or winding down. Finding the battle timer run out (or gone) stops the battle here.
  bool IsActive();
  // Starts a battle on the current planet; refused (logged) unless it is an event planet.
  void StartCarnage();
  // Stops the battle; the finish step follows FinishTimeInterval later, or at once when
  // finishInstantly.
  void StopCarnage(bool finishInstantly = false);
  // A kill with reward: the reward at the combo multiplier goes to the score, the level rises.
  void AddScore(const BigInt& killReward);
  void UpdateLevel(int levelChange);
  // How far the current level has run towards its decay: 0 at level 1, above 1 when overdue.
  float GetProgress() const;
  const CarnageModificatorData& CurrentModif() const;
  const BigInt& CurrentScore() const { return _currentScore; }
  void SetCurrentScore(const BigInt& score);
  int CurrentLevel() const { return _currentLevel; }
  void SetCurrentLevel(int level);
  // Deletes the battle timer: no battle runs after this.
  void DisableCarnage();
  // The battle's frame step: waves and the level's decay (GameManager runs it while IsActive).
  void Step();
  // Seconds left on the battle timer; nothing when there is none.
  std::optional<int> SecondsLeft() const;

  // The reward a kill adds to the score: one decimal place of the multiplier.
  static BigInt ScoredReward(const BigInt& killReward, const CarnageModificatorData& modif);
  // The reward shown over a battle enemy that dies: two decimal places of the multiplier.
  static BigInt ShownReward(const BigInt& killReward, const CarnageModificatorData& modif);
  // How many enemies a due wave brings with `onBoard` enemies on the board.
  static int WaveSize(size_t onBoard);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const CarnageData& settings() const;
  PlayerTimer* BattleTimer() const;
  void RunCarnageTimer();
  void Finish();
  int64_t LastSpawnSeconds() const;
  int64_t LevelStartMilliseconds() const;
  static int64_t NowSeconds();
  static int64_t NowMilliseconds();

  bool _isFinished = true;
  bool _isActive = false;
  BigInt _currentScore;
  int _currentLevel = 1;
  // Bumped by each stop and start, so a finish step left over from an earlier battle does
  // nothing to a battle started meanwhile.
  int generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
