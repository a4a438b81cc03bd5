#pragma once
// TimeManager: the game clock (Core.Time). It reads the device's UTC clock once and then moves
// its own copy forward with real (unscaled) frame time, reading the device clock again whenever
// the application comes back from the background. Timers, the welcome-back reward, the money box
// and the spins restore all take their "now" from here; the value is called serverTime although
// no server is asked.
//
// Until the first reading (about 4 s of game time after the player record is loaded) the clock
// is not Initialized, and timers count down by game time instead. The clock knows nothing of the
// record: the state attaches itself (readyToRead, onRead) when the clock is made or set.
//
// Main thread only. As a component it advances itself every frame; Tick does the same for tests.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "game/core/Event.h"

class TimeManager : public engine::Component {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  // Game time waited after the player record is ready before the first reading.
  static constexpr double kFirstReadingDelay = 4.0;

  TimeManager() = default;

  bool Initialized() const { return Initialized_; }
  // The device clock at the last reading, in ticks.
  int64_t serverResponseTime() const { return serverResponseTime_; }
  // Unscaled seconds since the last reading.
  double secondsFromRequest() const { return secondsFromRequest_; }

  // serverResponseTime plus secondsFromRequest, in ticks.
  int64_t serverTime() const;
  // The day id of serverTime: year, month and day of the year joined as decimal text
  // (5 March 2025, day 64, is 2025364).
  int DayUniqId() const { return TicksToDayId(serverTime()); }
  static int TicksToDayId(int64_t ticks);

  // Reads the device clock now and raises onRead, then onTimeLoaded.
  void requestTime();

  // The first reading waits until this answers true as well (the player record is loaded);
  // empty: only the delay.
  std::function<bool()> readyToRead;
  // Raised at every reading before onTimeLoaded, for what must see the reading first (the
  // record's registration time, the windows that may be due).
  Event<> onRead{"TimeManager.onRead"};
  Event<> onTimeLoaded{"TimeManager.onTimeLoaded"};
  // Expires when this clock goes, so that a subscriber living longer knows not to unsubscribe.
  std::weak_ptr<void> Lifetime() const { return lifetime_; }

  // One frame: `unscaled` real seconds and `scaled` game seconds.
  void Tick(double unscaled, double scaled);

 protected:
  void Update() override;
  // Back from the background.
  void OnResume() override { requestTime(); }

 private:
  bool Initialized_ = false;
  int64_t serverResponseTime_ = 0;
  // Doubles rather than floats: a float of seconds stops moving after a few days of play.
  double secondsFromRequest_ = 0;
  double repeatRequestTimer_ = 0;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
