/*
 * Records attribution events through the AnalyticsService and works out whether the player has
 * come back on the second day. Init opens the gate for events, subscribes to the messaging token
 * and schedules one check a second later. That check compares the stored first login time with the
 * present. The first login time and the mark for an event already sent live in Core's preferences,
 * because they must outlast the run.
 */
#include "game/services/analytics/AttributionManager.h"

#include <charconv>

#include "engine/io/Log.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Scheduler.h"
#include "game/core/Core.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/CloudMessagingWrapper.h"

namespace {
constexpr int64_t kTicksPerHour = engine::DeviceClock::kTicksPerSecond * 3600;
}  // namespace

int64_t AttributionManager::FirstLoginTime() {
  std::string text = Core::Prefs().GetString(kFirstLoginTimeKey, "0");
  int64_t ticks = 0;
  // The whole text has to be one number that fits 64 bits. An empty text, "123x" or an overflow
  // gives 0, which SecondDayCheck treats as no first login yet.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return ticks;
}

void AttributionManager::SetFirstLoginTime(int64_t utcTicks) {
  Core::Prefs().SetString(kFirstLoginTimeKey, std::to_string(utcTicks));
}

bool AttributionManager::SecondSessionEventSent() {
  // The key's presence is the mark, not its value, which is why clearing the mark deletes the key.
  return Core::Prefs().HasKey(kSecondSessionKey);
}

void AttributionManager::SetSecondSessionEventSent(bool sent) {
  if (sent)
    Core::Prefs().SetString(kSecondSessionKey, "1");
  else
    Core::Prefs().DeleteKey(kSecondSessionKey);
}

void AttributionManager::Init(const std::string& userId) {
  AnalyticsService& service = AnalyticsService::Get();
#ifdef NDEBUG
  debugMode_ = false;
#else
  debugMode_ = true;
#endif
  service.SetAttributionUserId(userId);
  const AnalyticsSettings& settings = service.Settings();
  // This only leaves a note in the log; the start continues, and events are still recorded
  // locally.
  if (settings.attributionDevKey.empty() || settings.attributionAppId.empty())
    engine::Log::Info("Attribution starts without a developer key or store id (a local build)");
  started_ = true;
  // Removing an earlier subscription first leaves a single handler when Init runs again.
  CloudMessagingWrapper::OnTokenReceived().Unsubscribe(this);
  CloudMessagingWrapper::OnTokenReceived().Subscribe(
      this, [this](const std::string& token) { OnToken(token); });
  secondDayCall_ = Core::WaitBefore(1.0f, [this] {
    // The call has fired, so its id is cleared and the destructor has nothing left to cancel.
    secondDayCall_ = 0;
    SecondDayCheck();
  });
}

// The token handler and the delayed check both capture this, so neither may outlive the object.
AttributionManager::~AttributionManager() {
  CloudMessagingWrapper::OnTokenReceived().Unsubscribe(this);
  if (secondDayCall_ != 0) engine::Scheduler::Cancel(secondDayCall_);
}

void AttributionManager::OnToken(const std::string& token) {
  AnalyticsService::Get().SetUninstallToken(token);
  engine::Log::Info("Attribution uninstall token updated");
}

void AttributionManager::TrackEvent(const std::map<std::string, std::string>& values,
                                    const std::string& eventName) {
  // Events tracked before Init are dropped, not queued.
  if (!started_) return;
  // Only the number of values goes to the engine log, not the values themselves.
  engine::Log::Info("Attribution track event " + eventName + " " + std::to_string(values.size()));
  AnalyticsService::Get().ReportAttribution(eventName, values);
}

void AttributionManager::TrackAdWatched() {
  TrackEvent({}, "ad_watched");
}

void AttributionManager::TrackSecondSession() {
  TrackEvent({}, "session_start_d2");
}

void AttributionManager::SecondDayCheck() {
  int64_t first = FirstLoginTime();
  int64_t now = engine::DeviceClock::UtcNowTicks();
  // The first run only stores its time; the event can come from a later run at the earliest.
  if (first == 0) {
    SetFirstLoginTime(now);
    return;
  }
  if (SecondSessionEventSent()) return;
  double hours = static_cast<double>(now - first) / static_cast<double>(kTicksPerHour);
  // Both ends count. A launch 20 hours after the first login sends nothing and sets no mark, so
  // one at 40 hours still sends the event; if the next launch comes only at 50 hours, it is not
  // sent. The division is done in doubles, so 23.9 hours stays below the limit.
  if (hours >= 24.0 && hours <= 48.0) {
    TrackSecondSession();
    // Keeps a second launch within the same window from reporting the event again.
    SetSecondSessionEventSent(true);
  }
}
