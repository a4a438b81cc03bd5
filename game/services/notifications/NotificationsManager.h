#pragma once
// NotificationsManager (Core::Notifications): reminds the player to come back. Whenever the game
// goes to the background or quits it cancels what it had scheduled and schedules, in this
// order: the money box full, the mission finished, the spins restored, and a comeback after one
// and after two days. Coming back cancels them all. Reminders never fire between midnight and
// 09:00: such a time moves to 09:00 of the same day, and once one reminder has been moved, none
// after it in the order is scheduled (a morning with one reminder, not a pile of them). Every
// reminder fires 40 seconds after its time, so that what it announces is surely done.
//
// The game state the reminders need is refreshed every two seconds while the game runs, and
// once more at the moment of leaving, so that a player who leaves at once is reminded of what
// the game holds, not of zeros. A player without a money box (its upgrade not bought) gets no
// money-box reminder.
//
// The device side is an INotificationsPlatform. Lines start "NotificationsManager: ". Main
// thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/notifications/INotificationsPlatform.h"

class NotificationsManager : public engine::Component {
 public:
  static constexpr const char* androidChannelId = "game_reminders";
  static constexpr const char* androidSmallIcon = "notification_icon_bell";
  static constexpr const char* androidLargeIcon = "app_icon";
  static constexpr int64_t minTimeSeconds = 9 * 3600;
  static constexpr int64_t maxTimeSeconds = 23 * 3600 + 59 * 60 + 59;
  static constexpr int64_t kFireDelaySeconds = 40;
  static constexpr int64_t kSpinsExtraSeconds = 40;
  static constexpr float kUpdatePeriod = 2.0f;

  // The game state the reminders are made from.
  struct State {
    bool isMissionInProgress = false;
    int64_t missionSecondsLeft = 0;
    bool hasMoneyBox = false;
    int64_t moneyBoxStoredSeconds = 0;
    bool slotsAvailable = false;
    int64_t secondsBeforeAllSpinsRestore = 0;
  };

  struct Wiring {
    INotificationsPlatform* platform = nullptr;
    // The title of every reminder: the game's name.
    std::string title = "Merge Epochs";
    // A localised text by key, or nothing while the localization is not there yet.
    std::function<std::optional<std::string>(const std::string& key)> text;
    // The game's state now, or nothing while the game data is missing (the last state stays).
    std::function<std::optional<State>()> readState;
    // The device's local time in ticks; engine::DeviceClock's when empty.
    std::function<int64_t()> localNow;
  };

  void Configure(Wiring wiring);

  // Cancels everything and schedules the reminders from the state held, at local time `now`.
  void ScheduleNotifications(int64_t now);
  void CancelAll();
  // Reads the game state now (when it can be read).
  void RefreshState();

  // `date` moved to 09:00 of its day when earlier; sets TimeWasFixed.
  int64_t Night(int64_t date);
  bool TimeWasFixed() const { return timeWasFixed_; }

  const State& Cached() const { return state_; }
  void SetCached(const State& state) { state_ = state; }
  bool TextsRead() const { return textsRead_; }

 protected:
  void Start() override;
  void Update() override;
  void OnPause() override;
  void OnResume() override;
  void OnQuit() override;

 private:
  int64_t Now() const;
  void ReadTexts();
  // Sends one reminder due at `fireTime`; logs what it set. False when nothing was sent.
  void Send(const char* kind, int64_t fireTime, int64_t now, const std::string& body);

  Wiring wiring_;
  State state_;
  bool started_ = false;
  bool textsRead_ = false;
  bool timeWasFixed_ = false;
  float updateTimer_ = 0;
  std::string pushMissions, pushMoneyBox, pushDay1, pushDay2, pushSpins;
};
