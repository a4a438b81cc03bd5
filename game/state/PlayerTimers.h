#pragma once
// PlayerTimers: the player's timers (field `Timers` of the player record) and the time stamps
// and small flags that several features keep beside them: registration and last-action times,
// social and VIP rewards, the slot machine's restore stamps, and the ids of the named timers
// (boosters, carnage). It hands out timer ids: a new timer takes nextTimerId + 1.
//
// Timers are shared objects: their owners (boosters, upgrades, missions) find them by id, and
// one that is removed from the list stays valid for whoever still holds it.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "game/state/PlayerTimer.h"

class PlayerTimers {
 public:
  int nextTimerId = 0;
  int64_t t0 = 0;    // registrationTime: set at the first reading of the clock
  int64_t t1 = 0;    // lastActionTime: refreshed once a second while the game runs
  int ts = 0;        // IsSocialRewardTaken
  int ir = 0;        // IsInstagramRewardTaken
  int64_t sdid = 0;  // RestoreSpinsByAdsDay: day id of the last spins restore by ad
  int s = 0;         // SlotsOpened
  int sb = 0;        // SocialButtonsTimerActive
  int64_t st = 0;    // SocialButtonStartTimer, device UTC ticks
  int64_t lt = 0;    // LastSocialsShowTime, device UTC ticks
  int64_t sn = 0;    // SocialShowsNumber
  // Day ids on which the VIP daily reward was taken; no list until the first one.
  std::optional<std::vector<int64_t>> vipDailyRewards;
  int64_t l4b = 0;  // kept in the file, not used
  int64_t l2b = 0;
  int64_t lsr = 0;  // LastSpinsRestoreTicks: when spin restoring last started counting
  int incomeBoosterTimerId = 0;
  int incomeX4BoosterTimerId = 0;
  int discountBoosterTimerId = 0;
  int bubbleBoosterTimerId = 0;
  int carnageCooldownTimerId = 0;
  int carnageDurationTimerId = 0;
  // Every timer of the record, in creation order.
  std::vector<std::shared_ptr<PlayerTimer>> timers;

  // The long names of the short fields above.
  int64_t& registrationTime() { return t0; }
  int64_t& lastActionTime() { return t1; }
  bool IsSocialRewardTaken() const { return ts == 1; }
  bool IsInstagramRewardTaken() const { return ir == 1; }
  bool SlotsOpened() const { return s == 1; }
  bool SocialButtonsTimerActive() const { return sb == 1; }
  // The clock's current time in ticks minus lsr.
  int64_t TicksFromLastSpinsRestore() const;

  // Drops every finished timer (except the mission in progress's), then creates a running timer
  // of `seconds`, raises the change notification and returns it.
  std::shared_ptr<PlayerTimer> AddTimer(int64_t seconds);
  void RemoveTimer(int id);
  // The timer, or nullptr.
  PlayerTimer* GetTimerById(int id) const;
  std::shared_ptr<PlayerTimer> GetSharedTimerById(int id) const;

  // The VIP daily reward was taken today.
  void OnVipTaken();
  bool IsVipTakenToday() const;
  // The one-time repair: every timer with a second or more left runs 120 s from now on.
  void TimeReset();

  // Rebuilds the id lookup from `timers` (after reading).
  void RebuildIndex();

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.Int("nextTimerId", self.nextTimerId);
    a.Int64("t0", self.t0);
    a.Int64("t1", self.t1);
    a.FlagInt("ts", self.ts);
    a.FlagInt("ir", self.ir);
    a.Int64("sdid", self.sdid);
    a.FlagInt("s", self.s);
    a.FlagInt("sb", self.sb);
    a.Int64("st", self.st);
    a.Int64("lt", self.lt);
    a.Int64("sn", self.sn);
    a.OptionalInt64List("vipDailyRewards", self.vipDailyRewards);
    a.Int64("l4b", self.l4b, 0);
    a.Int64("l2b", self.l2b, 0);
    a.Int64("lsr", self.lsr);
    a.Int("incomeBoosterTimerId", self.incomeBoosterTimerId);
    a.Int("incomeX4BoosterTimerId", self.incomeX4BoosterTimerId);
    a.Int("discountBoosterTimerId", self.discountBoosterTimerId);
    a.Int("bubbleBoosterTimerId", self.bubbleBoosterTimerId);
    a.Int("carnageCooldownTimerId", self.carnageCooldownTimerId);
    a.Int("carnageDurationTimerId", self.carnageDurationTimerId);
    a.Records("timers", self.timers);
    // The same values once more under their long names; being later in the file, they win
    // when read.
    a.Int64("registrationTime", self.t0);
    a.Int64("lastActionTime", self.t1);
    a.FlagBool("IsSocialRewardTaken", self.ts);
    a.FlagBool("IsInstagramRewardTaken", self.ir);
    if constexpr (Archive::kReading) self.RebuildIndex();
  }

 private:
  std::unordered_map<int, std::shared_ptr<PlayerTimer>> timersById;
};
