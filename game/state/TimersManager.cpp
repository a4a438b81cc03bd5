#include "game/state/TimersManager.h"

#include "engine/time/Time.h"
#include "game/core/TimeManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

namespace {

// Every timer the manager advances: the player's list, then each game event's.
template <class F>
void ForEachTimer(PlayerData& player, F f) {
  // Copies of the shared handles: a timer step raises the change notification, and a subscriber
  // may add or remove timers meanwhile.
  std::vector<std::shared_ptr<PlayerTimer>> all = player.Timers.timers;
  for (const auto& e : player.PlanetsSave.gameEventTimers)
    if (e->timer) all.push_back(e->timer);
  for (const auto& t : all) f(*t);
}

}  // namespace

TimersManager::~TimersManager() {
  if (subscribedTo_ && !subscribedLifetime_.expired())
    subscribedTo_->onTimeLoaded.Unsubscribe(this);
}

void TimersManager::OnDestroy() {
  // The clock lives on a sibling object that may be deleted first; every OnDestroy of a
  // destroyed tree runs before any object of it is deleted, so this is the safe moment.
  if (subscribedTo_) subscribedTo_->onTimeLoaded.Unsubscribe(this);
  subscribedTo_ = nullptr;
}

void TimersManager::Init() {
  TimeManager& time = StateServices::Time();
  if (subscribedTo_ && !subscribedLifetime_.expired())
    subscribedTo_->onTimeLoaded.Unsubscribe(this);
  subscribedTo_ = &time;
  subscribedLifetime_ = time.Lifetime();
  time.onTimeLoaded.Subscribe(this, [this] { ClockUpdate(true, 0); });
  ClockUpdate(true, 0);
}

void TimersManager::Update() {
  Tick(engine::Time::DeltaTime());
}

void TimersManager::Tick(float deltaTime) {
  if (!StateHooks::Get().CallCoreInitialized()) return;
  ClockUpdate(false, deltaTime);
  LocalUpdate(deltaTime);
  LastActionUpdate(deltaTime);
}

void TimersManager::ClockUpdate(bool force, float deltaTime) {
  TimeManager& time = StateServices::Time();
  PlayerData& player = StateServices::Player();
  if (!time.Initialized() || !player.Initialized) return;
  updateTimer_ += deltaTime;
  if (!force && updateTimer_ <= 1.0f) return;
  int64_t now = time.serverTime();
  ForEachTimer(player, [now](PlayerTimer& t) {
    if (t.tStart == 0) {
      t.InitializeStartTime(now);
    } else if (!t.IsFinished()) {
      t.StepServerTime(now);
    }
  });
  updateTimer_ = 0;
}

void TimersManager::LocalUpdate(float deltaTime) {
  if (StateServices::Time().Initialized()) return;
  updateTimer_ += deltaTime;
  if (updateTimer_ > 1.0f) {
    ForEachTimer(StateServices::Player(), [](PlayerTimer& t) {
      if (!t.IsFinished()) t.Step(1);
    });
    updateTimer_ -= 1.0f;
  }
}

void TimersManager::LastActionUpdate(float deltaTime) {
  TimeManager& time = StateServices::Time();
  if (!time.Initialized()) return;
  lastActionTimer_ += deltaTime;
  if (lastActionTimer_ > 1.0f) {
    StateServices::Player().Timers.t1 = time.serverTime();
    lastActionTimer_ = 0;
  }
}
