/*
 * Connects the reminder manager to Core. InstallNotificationsIntoCore registers the script checks
 * at once and leaves a factory in Core's slots; when that factory runs, it creates the manager and
 * wires it to a platform, the localization and ReadState. The platform lives in one static layer
 * that the NotificationsServices functions also work on, so a platform set there has to be in
 * place before the factory runs.
 */
#include "game/services/notifications/NotificationsSetup.h"

#include <cmath>
#include <memory>

#include "engine/automation/ScriptDriver.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/services/localization/Localization.h"
#include "game/services/notifications/DesktopNotifications.h"
#include "game/services/notifications/LoggedNotifications.h"
#include "game/services/notifications/NotificationsManager.h"
#include "game/services/remote/RemoteSettingsManager.h"
#include "game/state/PlayerData.h"

namespace {

struct NotificationsLayer {
  // Owns the game's own service; forced and inUse are plain pointers, so whoever sets a forced
  // platform keeps it alive.
  std::unique_ptr<INotificationsPlatform> own;
  INotificationsPlatform* forced = nullptr;
  INotificationsPlatform* inUse = nullptr;
};

NotificationsLayer& Layer() {
  static NotificationsLayer layer;
  return layer;
}

// Builds the state from the player record, the tables and the remote settings. Nothing is returned
// while the tables, an initialized player or a current planet is missing, which makes the manager
// keep its previous state.
std::optional<NotificationsManager::State> ReadState() {
  const GameData* data = Core::GameData;
  PlayerData* player = Core::Player;
  if (!data || !player || !player->Initialized) return std::nullopt;
  const PlanetSave* planet = player->PlanetsSave.CurrentPlanet();
  if (!planet) return std::nullopt;
  NotificationsManager::State s;
  const MissionsSave& missions = player->Missions;
  // The mission must also still exist in the tables; a saved id they no longer know counts as no
  // mission. IsInProgress is tested first because missionInProgress is dereferenced after it.
  s.isMissionInProgress =
      missions.IsInProgress() && data->Missions.GetMission(missions.missionInProgress->missionId);
  if (s.isMissionInProgress) {
    const PlayerTimer* timer = player->Timers.GetTimerById(missions.missionInProgress->timerId);
    s.missionSecondsLeft = timer ? timer->SecondsLeft() : 0;
  }
  // Stays 0 when the planet has no money-box entry, and hasMoneyBox is then false.
  int level = 0;
  for (const UpgradeProgressData& p : planet->upgradesProgress)
    if (p.upgradeType == UpgradeType::MoneyBox) level = p.RealUpgradeIndex();
  const UpgradeData* moneyBox = data->Upgrades.Find(UpgradeType::MoneyBox);
  s.hasMoneyBox = level > 0 && moneyBox;
  s.moneyBoxStoredSeconds = moneyBox ? moneyBox->TotalValue(level) : 0;
  const SlotsData& slots = data->Slots;
  s.slotsAvailable =
      static_cast<int>(player->PlanetsSave.collection.size()) >= slots.availableFromCollectionSize;
  if (s.slotsAvailable) {
    // With no spins missing, or a zero period or amount, the seconds stay 0 and no spins reminder
    // is scheduled.
    const int missing = player->MaxSpinsNumber() - player->SpinsNumber;
    const int byTime = slots.restoreSpinsNumberByTime;
    const int period = RemoteSettingsManager::RemoteConfigs().spinsRestorePeriod;
    if (missing > 0 && byTime > 0 && period > 0) {
      // Part of a portion still takes a whole period, hence the division in double and the
      // rounding up: 5 missing spins at 2 per 1800 s need 3 periods, 5400 s, where whole-number
      // division would give 2.
      s.secondsBeforeAllSpinsRestore =
          static_cast<int64_t>(std::ceil(static_cast<double>(missing) / byTime)) * period;
    }
  }
  return s;
}

INotificationsPlatform* MakePlatform() {
  NotificationsLayer& l = Layer();
  if (l.forced) return l.forced;
  // Made on first need and then reused, so a manager created later gets the same service until
  // Reset.
  if (!l.own) {
    l.own = DesktopNotifications::Over(std::make_unique<LoggedNotifications>(Core::Folder()));
  }
  return l.own.get();
}

void RegisterChecks() {
  using engine::ScriptDriver;
  using Result = std::optional<std::string>;
  ScriptDriver::RegisterCheck("notifications-pending", [](const ScriptDriver::Args& a) -> Result {
    if (a.size() != 1) return "notifications-pending N";
    // Counts what is in the file, not what the manager holds in memory. An empty result means the
    // check passed.
    size_t n = LoggedNotifications::ReadPending(Core::Folder()).size();
    if (std::to_string(n) != a[0]) return std::to_string(n) + " reminders are pending, not " + a[0];
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("notification-pending", [](const ScriptDriver::Args& a) -> Result {
    if (a.size() != 1) return "notification-pending KEY";
    // Without a localization the key itself is compared with the reminder texts.
    std::string text = Core::Localizator ? Core::Localizator->Get(a[0]) : a[0];
    for (const LocalNotification& n : LoggedNotifications::ReadPending(Core::Folder()))
      if (n.text == text) return std::nullopt;
    return "no pending reminder says \"" + text + "\"";
  });
}

}  // namespace

void InstallNotificationsIntoCore() {
  RegisterChecks();
  Core::Slots.createNotifications = [] {
    NotificationsManager* m = Core::CreateInstance<NotificationsManager>();
    Core::Notifications = m;
    if (!m) return;
    NotificationsManager::Wiring w;
    w.platform = MakePlatform();
    Layer().inUse = w.platform;
    w.text = [](const std::string& key) -> std::optional<std::string> {
      // The localization is looked up on each call and not captured, so one that arrives after
      // this wiring is still found.
      if (!Core::Localizator) return std::nullopt;
      return Core::Localizator->Get(key);
    };
    w.readState = ReadState;
    m->Configure(std::move(w));
  };
}

namespace NotificationsServices {

INotificationsPlatform* Platform() {
  return Layer().inUse;
}

void SetPlatform(INotificationsPlatform* platform) {
  // Takes effect when the factory next runs; a manager already wired keeps its platform.
  Layer().forced = platform;
}

// Destroys the game's own service. A manager wired to it holds a plain pointer and must not use it
// afterwards.
void Reset() {
  NotificationsLayer& l = Layer();
  l.own.reset();
  l.forced = nullptr;
  l.inUse = nullptr;
}

}  // namespace NotificationsServices
