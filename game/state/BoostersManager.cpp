/*
 * Keeps booster flags in step with the timers of the player record. Init subscribes to the
 * record's changes, each of which runs Refresh to look the timers up again by id, while
 * AddBoosterTime changes the timers themselves.
 */
#include "game/state/BoostersManager.h"

#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"

namespace {

bool Running(const std::shared_ptr<PlayerTimer>& t) {
  return t != nullptr && !t->IsFinished();
}

}  // namespace

BoostersManager::~BoostersManager() {
  // subscribedTo_ is a plain pointer; the expired lifetime shows that the record is gone and must
  // not be touched.
  if (subscribedTo_ && !subscribedLifetime_.expired()) subscribedTo_->OnChanged.Unsubscribe(this);
}

void BoostersManager::Init() {
  PlayerData& player = StateServices::Player();
  // Init may run again, for instance for another record; the former subscription is dropped first.
  if (subscribedTo_ && !subscribedLifetime_.expired()) subscribedTo_->OnChanged.Unsubscribe(this);
  subscribedTo_ = &player;
  subscribedLifetime_ = player.Lifetime();
  player.OnChanged.Subscribe(this, [this] {
    if (StateServices::Player().Initialized) Refresh();
  });
}

void BoostersManager::Refresh() {
  PlayerData& player = StateServices::Player();
  const PlayerTimers& timers = player.Timers;
  bubbleTimer = timers.GetSharedTimerById(timers.bubbleBoosterTimerId);
  incomeTimer = timers.GetSharedTimerById(timers.incomeBoosterTimerId);
  creatureDiscountTimer = timers.GetSharedTimerById(timers.discountBoosterTimerId);
  income2Timer = timers.GetSharedTimerById(timers.incomeX4BoosterTimerId);
  const PlanetSave* current = player.PlanetsSave.CurrentPlanet();
  bool onEventPlanet = current != nullptr && current->IsEvent();
  IsBubbleActive = Running(bubbleTimer);
  IsCreaturesDiscountActive = Running(creatureDiscountTimer);
  // On an event planet the flag is off though the timer is kept, so income resumes after leaving
  // if time remains.
  IsIncomeActive = Running(incomeTimer) && !onEventPlanet;
  IsIncome2Active = Running(income2Timer) && !onEventPlanet;
}

// Returns a reference into the record, so that AddBoosterTime can store a new timer's id through
// it.
int& BoostersManager::TimerIdOf(PlayerData& player, BoosterType type) {
  PlayerTimers& t = player.Timers;
  switch (type) {
    case BoosterType::Income:
      return t.incomeBoosterTimerId;
    case BoosterType::CreaturesDiscount:
      return t.discountBoosterTimerId;
    case BoosterType::BubbleTime:
      return t.bubbleBoosterTimerId;
    case BoosterType::IncomeX4:
      break;
  }
  return t.incomeX4BoosterTimerId;
}

// A running timer keeps its id and gains the seconds; a finished or missing one leads to a new
// timer, whose id replaces the old.
void BoostersManager::AddBoosterTime(BoosterType boosterType, int64_t seconds) {
  PlayerData& player = StateServices::Player();
  int& id = TimerIdOf(player, boosterType);
  PlayerTimer* timer = player.Timers.GetTimerById(id);
  if (timer != nullptr && !timer->IsFinished()) {
    timer->AddSeconds(seconds);
    return;
  }
  if (timer != nullptr) {
    // Every timer with that id goes, duplicates of a damaged list included.
    std::erase_if(player.Timers.timers,
                  [id](const std::shared_ptr<PlayerTimer>& t) { return t->tId == id; });
    player.Timers.RemoveTimer(id);
  }
  id = player.Timers.AddTimer(seconds)->tId;
}
