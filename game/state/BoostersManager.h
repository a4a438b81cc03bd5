#pragma once
// BoostersManager (Core.Boosters): turns the four booster timers of the player record into the
// flags that the income, tap, bubble and price rules read, and adds booster time.
//
// The flags are re-evaluated at every change of the initialised player record: a booster is on
// while its timer exists and has time left; the two income boosters are also off on an event
// planet (their timers keep running there).
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "game/config/BoosterType.h"

class PlayerData;
class PlayerTimer;

class BoostersManager : public engine::Component {
 public:
  BoostersManager() = default;
  ~BoostersManager() override;

  bool IsBubbleActive = false;
  bool IsCreaturesDiscountActive = false;
  bool IsIncomeActive = false;   // income x2
  bool IsIncome2Active = false;  // income x4

  // The four timers last looked up (nullptr when there is none).
  std::shared_ptr<PlayerTimer> bubbleTimer;
  std::shared_ptr<PlayerTimer> incomeTimer;
  std::shared_ptr<PlayerTimer> creatureDiscountTimer;
  std::shared_ptr<PlayerTimer> income2Timer;

  // Subscribes to the player record's change notification.
  void Init();
  // Extends the booster's running timer, or replaces a finished one by a new timer of `seconds`.
  // The flags follow at the next change of the player record.
  void AddBoosterTime(BoosterType boosterType, int64_t seconds);
  // The flags, now.
  void Refresh();

 private:
  static int& TimerIdOf(PlayerData& player, BoosterType type);

  PlayerData* subscribedTo_ = nullptr;
  std::weak_ptr<void> subscribedLifetime_;
};
