#pragma once
// CarnageMode: the battle mode of event planets, where waves of monsters are beaten for a score
// against a timer. The board talks to it through these members; the battle itself (its timer,
// levels, modifiers and waves) is not part of the game yet, so the mode never becomes active:
// StartCarnage logs that it is not available and nothing changes on the board.
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Event.h"
#include "game/numbers/BigInt.h"

class KillableView;

class CarnageMode : public engine::Component {
 public:
  Event<> OnNeedToSpawnEnemy{"CarnageMode.OnNeedToSpawnEnemy"};
  Event<BigInt> OnCarnageStoped{"CarnageMode.OnCarnageStoped"};
  Event<> OnCarnageFinished{"CarnageMode.OnCarnageFinished"};
  Event<> OnCarnageStarted{"CarnageMode.OnCarnageStarted"};
  // Seconds over which the battle's remaining enemies are cleared at its end.
  float FinishTimeInterval = 1.5f;
  // The battle's enemies, owned by the board view (EpochsView::carnageCreatures).
  std::vector<KillableView*>* carnageCreatures = nullptr;

  bool IsActive() const { return _isActive; }
  void StartCarnage();
  void StopCarnage(bool finishInstantly = false);
  void AddScore(const BigInt& score) { CurrentScore += score; }
  void DisableCarange() { _isActive = false; }
  // The battle's frame step (GameManager runs it while IsActive).
  void Step() {}
  BigInt CurrentScore;

 private:
  bool _isActive = false;
};
