/*
 * Keeps the player's timers in two structures that must agree: the `timers` list, which is saved,
 * and timersById, which serves lookups and is rebuilt from the list after reading. Adding and
 * removing update both. The rest answers questions about the daily VIP reward and spin restoring
 * from the game clock.
 */
#include "game/state/PlayerTimers.h"

#include <algorithm>

#include "game/core/TimeManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"

// Subtracts unsigned, so that a damaged lsr from a file wraps instead of overflowing.
int64_t PlayerTimers::TicksFromLastSpinsRestore() const {
  return static_cast<int64_t>(static_cast<uint64_t>(StateServices::Time().serverTime()) -
                              static_cast<uint64_t>(lsr));
}

std::shared_ptr<PlayerTimer> PlayerTimers::AddTimer(int64_t seconds) {
  const MissionsSave& missions = StateServices::Player().Missions;
  // The mission window still needs a finished mission's timer to offer its rewards.
  int keepId = missions.missionInProgress ? missions.missionInProgress->timerId : 0;
  // Goes backwards because an erase shifts only the elements after it, which have already been
  // checked.
  for (size_t i = timers.size(); i-- > 0;) {
    const auto& t = timers[i];
    if (t->IsFinished() && !(keepId != 0 && t->tId == keepId)) {
      // The index entry goes first: `t` refers to an element of the list and is no longer valid
      // once that element is erased.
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

// Does nothing for an unknown id, and does not raise the change notification itself.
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
  // Drops the earlier days, so the list does not grow from day to day.
  std::erase_if(*vipDailyRewards, [today](int64_t day) { return day != today; });
  StateServices::Player().CallOnChanged();
}

bool PlayerTimers::IsVipTakenToday() const {
  // Before the clock is read there is no day to compare with, so the answer is no.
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
  // Clearing first removes ids that are no longer in the list.
  timersById.clear();
  // A later timer with a repeated id wins, as the lookup of a list read from a file always has.
  for (const auto& t : timers) timersById[t->tId] = t;
}
