#pragma once
// TimersManager (Core.Timers): advances every player timer from the game clock once a second,
// and at once whenever the clock is (re-)read, so timers catch up with time spent away. While
// the clock is unknown it counts them down by whole seconds of game time instead. It also keeps
// the player's last-action stamp (Timers.t1) fresh.
//
// Works only once the Game scene has started (Core.Initialized). As a component it steps itself
// every frame; Tick does the same for tests.
#include "engine/scene/Component.h"

class TimeManager;

class TimersManager : public engine::Component {
 public:
  TimersManager() = default;
  ~TimersManager() override;

  // Subscribes to the clock's onTimeLoaded and brings every timer up to date.
  void Init();
  // One frame of `deltaTime` seconds of game time.
  void Tick(float deltaTime);

  // The two accumulators, in seconds.
  float updateAccumulator() const { return updateTimer_; }
  float lastActionAccumulator() const { return lastActionTimer_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ClockUpdate(bool force, float deltaTime);
  void LocalUpdate(float deltaTime);
  void LastActionUpdate(float deltaTime);

  float updateTimer_ = 0;
  float lastActionTimer_ = 0;
  TimeManager* subscribedTo_ = nullptr;
};
