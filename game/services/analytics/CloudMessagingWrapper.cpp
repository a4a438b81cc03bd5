#include "game/services/analytics/CloudMessagingWrapper.h"

#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "engine/time/Scheduler.h"
#include "game/core/Core.h"
#include "game/services/analytics/CloudAnalyticsClient.h"

namespace {
constexpr const char* kTokenKey = "cloudMessagingToken";
}  // namespace

Event<std::string>& CloudMessagingWrapper::OnTokenReceived() {
  static Event<std::string> event{"CloudMessagingWrapper.OnTokenReceived"};
  return event;
}

std::string CloudMessagingWrapper::InstallToken() {
  engine::Preferences& prefs = Core::Prefs();
  std::string token = prefs.GetString(kTokenKey);
  if (token.empty()) {
    token = engine::Random::Shared().NewGuid();
    prefs.SetString(kTokenKey, token);
  }
  return token;
}

void CloudMessagingWrapper::Init() {
  // The platform answers later, on the main loop, as a real dependency check does.
  engine::Scheduler::Post([this] {
    std::string status = DependencyStatus ? DependencyStatus() : "available";
    if (status != "available") {
      engine::Log::Error("[CloudMessaging] Could not resolve dependencies: " + status);
      return;
    }
    Initialized = true;
    CloudAnalyticsClient::Get().SetInitialized(true);
    engine::Log::Info("[CloudMessaging] Initialized successfully");
    OnTokenReceived().TryRaise(InstallToken());
  });
}
