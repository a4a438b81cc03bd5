#include "game/state/PlayerTimers.h"

#include <algorithm>

#include "game/core/TimeManager.h"
#include "game/state/PlayerData.h"
#include "game/state/SaveJsonReader.h"
#include "game/state/SaveJsonWriter.h"
#include "game/state/StateServices.h"

int64_t PlayerTimers::TicksFromLastSpinsRestore() const {
  return static_cast<int64_t>(static_cast<uint64_t>(StateServices::Time().serverTime()) -
                              static_cast<uint64_t>(lsr));
}

std::shared_ptr<PlayerTimer> PlayerTimers::AddTimer(int64_t seconds) {
  const MissionsSave& missions = StateServices::Player().Missions;
  // The mission window still needs a finished mission's timer to offer its rewards.
  int keepId = missions.missionInProgress ? missions.missionInProgress->timerId : 0;
  for (size_t i = timers.size(); i-- > 0;) {
    const auto& t = timers[i];
    if (t->IsFinished() && !(keepId != 0 && t->tId == keepId)) {
      timersById.erase(t->tId);
      timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  auto timer = std::make_shared<PlayerTimer>();
  // Wraps instead of overflowing on a damaged counter read from a file.
  nextTimerId = static_cast<int>(static_cast<uint32_t>(nextTimerId) + 1u);
  timer->tId = nextTimerId;
  timer->tTargetSeconds = seconds;
  timer->tSeconds = seconds;
  timers.push_back(timer);
  timersById[timer->tId] = timer;
  StateServices::Player().CallOnChanged();
  return timer;
}

void PlayerTimers::RemoveTimer(int id) {
  auto it = std::find_if(timers.begin(), timers.end(),
                         [id](const std::shared_ptr<PlayerTimer>& t) { return t->tId == id; });
  if (it != timers.end()) timers.erase(it);
  timersById.erase(id);
}

PlayerTimer* PlayerTimers::GetTimerById(int id) const {
  auto it = timersById.find(id);
  return it == timersById.end() ? nullptr : it->second.get();
}

std::shared_ptr<PlayerTimer> PlayerTimers::GetSharedTimerById(int id) const {
  auto it = timersById.find(id);
  return it == timersById.end() ? nullptr : it->second;
}

void PlayerTimers::OnVipTaken() {
  int64_t today = StateServices::Time().DayUniqId();
  if (!vipDailyRewards) vipDailyRewards.emplace();
  vipDailyRewards->push_back(today);
  std::erase_if(*vipDailyRewards, [today](int64_t day) { return day != today; });
  StateServices::Player().CallOnChanged();
}

bool PlayerTimers::IsVipTakenToday() const {
  if (!vipDailyRewards || !StateServices::Time().Initialized()) return false;
  int64_t today = StateServices::Time().DayUniqId();
  return std::find(vipDailyRewards->begin(), vipDailyRewards->end(), today) !=
         vipDailyRewards->end();
}

void PlayerTimers::TimeReset() {
  for (const auto& t : timers) {
    if (t->SecondsLeft() >= 1) {
      t->tMinusSeconds = 0;
      t->tTargetSeconds = 120;
      t->tSeconds = 120;
    }
  }
}

void PlayerTimers::RebuildIndex() {
  timersById.clear();
  // A later timer with a repeated id wins, as the lookup of a list read from a file always has.
  for (const auto& t : timers) timersById[t->tId] = t;
}

void PlayerTimers::WriteJson(SaveJsonWriter& w) const {
  w.BeginObject();
  w.Field("nextTimerId", nextTimerId);
  w.Field("t0", t0);
  w.Field("t1", t1);
  w.Field("ts", ts);
  w.Field("ir", ir);
  w.Field("sdid", sdid);
  w.Field("s", s);
  w.Field("sb", sb);
  w.Field("st", st);
  w.Field("lt", lt);
  w.Field("sn", sn);
  w.Key("vipDailyRewards");
  if (vipDailyRewards) {
    w.Int64List(*vipDailyRewards);
  } else {
    w.Null();
  }
  w.Field("l4b", 0);
  w.Field("l2b", 0);
  w.Field("lsr", lsr);
  w.Field("incomeBoosterTimerId", incomeBoosterTimerId);
  w.Field("incomeX4BoosterTimerId", incomeX4BoosterTimerId);
  w.Field("discountBoosterTimerId", discountBoosterTimerId);
  w.Field("bubbleBoosterTimerId", bubbleBoosterTimerId);
  w.Field("carnageCooldownTimerId", carnageCooldownTimerId);
  w.Field("carnageDurationTimerId", carnageDurationTimerId);
  w.Key("timers");
  w.BeginArray();
  for (const auto& t : timers) t->WriteJson(w);
  w.EndArray();
  // The same values once more under their long names.
  w.Field("registrationTime", t0);
  w.Field("lastActionTime", t1);
  w.FieldBool("IsSocialRewardTaken", ts == 1);
  w.FieldBool("IsInstagramRewardTaken", ir == 1);
  w.EndObject();
}

void PlayerTimers::ReadJson(const SaveJsonReader& r) {
  r.Int("nextTimerId", nextTimerId);
  r.Int64("t0", t0);
  r.Int64("t1", t1);
  r.FlagInt("ts", ts);
  r.FlagInt("ir", ir);
  r.Int64("sdid", sdid);
  r.FlagInt("s", s);
  r.FlagInt("sb", sb);
  r.Int64("st", st);
  r.Int64("lt", lt);
  r.Int64("sn", sn);
  r.OptionalInt64List("vipDailyRewards", vipDailyRewards);
  r.Int64("l4b", l4b);
  r.Int64("l2b", l2b);
  r.Int64("lsr", lsr);
  r.Int("incomeBoosterTimerId", incomeBoosterTimerId);
  r.Int("incomeX4BoosterTimerId", incomeX4BoosterTimerId);
  r.Int("discountBoosterTimerId", discountBoosterTimerId);
  r.Int("bubbleBoosterTimerId", bubbleBoosterTimerId);
  r.Int("carnageCooldownTimerId", carnageCooldownTimerId);
  r.Int("carnageDurationTimerId", carnageDurationTimerId);
  if (r.Find("timers")) {
    timers.clear();
    r.List("timers", [this](const SaveJsonReader& tr) {
      auto t = std::make_shared<PlayerTimer>();
      t->ReadJson(tr);
      timers.push_back(std::move(t));
    });
  }
  // The long names come after the short keys in the file and win when both are present.
  r.Int64("registrationTime", t0);
  r.Int64("lastActionTime", t1);
  r.FlagInt("IsSocialRewardTaken", ts);
  r.FlagInt("IsInstagramRewardTaken", ir);
  RebuildIndex();
}
