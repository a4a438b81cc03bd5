/*
 * Turns the last known game state into timed reminders for the wired platform. Start registers the
 * channel, asks for permission, clears what is pending and tries to read the texts; Update retries
 * the texts, polls the platform and refreshes the state at intervals. Leaving the game refreshes
 * the state once more and runs ScheduleNotifications, which passes each due time through Night and
 * then Send. Configure has to come before Start, because the channel is registered nowhere else.
 */
#include "game/services/notifications/NotificationsManager.h"

#include "engine/io/Log.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "game/services/notifications/LocalTime.h"

namespace {

constexpr int64_t kTicks = LocalTime::kTicksPerSecond;

NotificationChannel Channel() {
  NotificationChannel c;
  c.id = NotificationsManager::androidChannelId;
  c.name = "Reminders";
  c.description = "Game reminders";
  return c;
}

}  // namespace

void NotificationsManager::Configure(Wiring wiring) {
  wiring_ = std::move(wiring);
}

int64_t NotificationsManager::Now() const {
  return wiring_.localNow ? wiring_.localNow() : engine::DeviceClock::LocalNowTicks();
}

void NotificationsManager::Start() {
  started_ = true;
  if (wiring_.platform) {
    wiring_.platform->RegisterChannel(Channel());
    wiring_.platform->RequestPermission();
  }
  CancelAll();
  ReadTexts();
}

void NotificationsManager::ReadTexts() {
  if (textsRead_ || !wiring_.text) return;
  auto get = [this](const char* key, std::string& out) {
    if (std::optional<std::string> t = wiring_.text(key)) {
      out = *t;
      return true;
    }
    return false;
  };
  // The first key probes whether the localization is there. Without it textsRead_ stays false, and
  // Update tries again on its next call.
  if (!get("push_mission", pushMissions)) return;
  get("push_fullbank", pushMoneyBox);
  get("push_24h", pushDay1);
  get("push_48h", pushDay2);
  get("push_spin", pushSpins);
  textsRead_ = true;
}

void NotificationsManager::Update() {
  if (!textsRead_) ReadTexts();
  if (wiring_.platform) wiring_.platform->Poll(Now());
  updateTimer_ += engine::Time::DeltaTime();
  if (updateTimer_ >= kUpdatePeriod) {
    updateTimer_ = 0;
    RefreshState();
  }
}

void NotificationsManager::RefreshState() {
  if (!wiring_.readState) return;
  // When no state can be read, the last good one stays and the reminders are made from that.
  if (std::optional<State> s = wiring_.readState()) state_ = *s;
}

void NotificationsManager::OnPause() {
  // The refresh must come first, because scheduling works from state_ and does not read the game
  // itself.
  RefreshState();
  ScheduleNotifications(Now());
}

void NotificationsManager::OnQuit() {
  RefreshState();
  ScheduleNotifications(Now());
}

void NotificationsManager::OnResume() {
  CancelAll();
}

void NotificationsManager::CancelAll() {
  if (wiring_.platform) wiring_.platform->CancelAll();
}

int64_t NotificationsManager::Night(int64_t date) {
  // Cleared on each call, so the flag speaks for the latest date alone and a caller must test it
  // before calling Night again. For example 02:30 becomes 09:00 of the same day and sets the flag,
  // while 10:00 passes unchanged.
  timeWasFixed_ = false;
  int64_t timeOfDay = LocalTime::TimeOfDay(date);
  if (timeOfDay < minTimeSeconds * kTicks) {
    date += minTimeSeconds * kTicks - timeOfDay;
    timeWasFixed_ = true;
  }
  return date;
}

void NotificationsManager::Send(const char* kind, int64_t fireTime, int64_t now,
                                const std::string& body) {
  // The delay is added after Night has run, so a reminder moved to 09:00 fires at 09:00:40. A due
  // time equal to now gives a wait of 40 s and is sent; one 40 s in the past gives 0 and is
  // dropped.
  int64_t wait = fireTime - now + kFireDelaySeconds * kTicks;
  if (wait < kTicks) return;
  LocalNotification n;
  n.channelId = androidChannelId;
  n.title = wiring_.title;
  n.text = body;
  n.smallIcon = androidSmallIcon;
  n.largeIcon = androidLargeIcon;
  n.fireTimeLocalTicks = now + wait;
  engine::Log::Info(std::string("NotificationsManager: Set ") + kind + " notification to " +
                    LocalTime::Format(n.fireTimeLocalTicks) + " (in " +
                    std::to_string(wait / kTicks) + " s)");
  if (wiring_.platform) wiring_.platform->Send(n);
}

void NotificationsManager::ScheduleNotifications(int64_t now) {
  CancelAll();
  engine::Log::Info("NotificationsManager: Clear all notifications");
  ReadTexts();
  timeWasFixed_ = false;
  if (state_.hasMoneyBox && state_.moneyBoxStoredSeconds > 0) {
    Send("moneybox", Night(now + state_.moneyBoxStoredSeconds * kTicks), now, pushMoneyBox);
    if (timeWasFixed_) return;
  }
  if (state_.isMissionInProgress) {
    Send("mission", Night(now + state_.missionSecondsLeft * kTicks), now, pushMissions);
    if (timeWasFixed_) return;
  }
  if (state_.slotsAvailable && state_.secondsBeforeAllSpinsRestore > 60) {
    // This margin comes on top of the delay in Send: spins restored in 1800 s are announced 1880 s
    // from now, if Night does not move the time.
    int64_t seconds = state_.secondsBeforeAllSpinsRestore + kSpinsExtraSeconds;
    Send("spins", Night(now + seconds * kTicks), now, pushSpins);
    if (timeWasFixed_) return;
  }
  constexpr int64_t kDay = LocalTime::kTicksPerDay;
  Send("comeback1", Night(now + kDay), now, pushDay1);
  Send("comeback2", Night(now + 2 * kDay), now, pushDay2);
}
