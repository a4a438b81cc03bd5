#pragma once
// PlayerTimer: one countdown of the game in whole seconds (a booster, an upgrade step, a mission,
// the carnage cooldown and duration, a game event), saved with the player record.
//
// A timer is created running with tStart 0; the timers manager stamps its start at the next
// update and from then on recomputes the seconds left from the wall clock, so a timer keeps
// running while the game is closed. While the clock has not been read yet it counts down by
// seconds of game time instead (Step). Every operation raises the player's change notification.
//
// Time stamps are 100-ns ticks of the UTC calendar, as the game clock gives them.
#include <cstdint>

class PlayerTimer {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  int tId = 0;
  int64_t tTargetSeconds = 0;  // total duration
  int64_t tSeconds = 0;        // remaining, before skips
  int64_t tStart = 0;          // 0 until the first update after creation
  int64_t lastTUpdate = 0;
  int64_t tMinusSeconds = 0;  // taken off by skips

  // tSeconds - tMinusSeconds on the low 32 bits of each, as the save's readers have always
  // computed it.
  int SecondsLeft() const {
    return static_cast<int>(static_cast<uint32_t>(tSeconds) - static_cast<uint32_t>(tMinusSeconds));
  }
  bool IsFinished() const { return SecondsLeft() <= 0; }
  int64_t TicksLeft() const { return static_cast<int64_t>(SecondsLeft()) * kTicksPerSecond; }

  // Extends a running timer.
  void AddSeconds(int64_t seconds);
  // A skip.
  void MinusSeconds(int seconds);
  // Stamps the start (only while tStart is 0) so that the seconds already counted stay counted.
  void InitializeStartTime(int64_t now);
  // Catches up with the wall clock.
  void StepServerTime(int64_t currTicks);
  // Counts down by game time while the clock is unknown.
  void Step(int64_t tStep);

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.Int("tId", self.tId);
    a.Int64("tTargetSeconds", self.tTargetSeconds);
    a.Int64("tSeconds", self.tSeconds);
    a.Int64("tStart", self.tStart);
    a.Int64("lastTUpdate", self.lastTUpdate);
    a.Int64("tMinusSeconds", self.tMinusSeconds);
    a.WriteOnly("IsFinished", self.IsFinished());
    a.WriteOnly("SecondsLeft", self.SecondsLeft());
    a.WriteOnly("TicksLeft", self.TicksLeft());
  }
};
