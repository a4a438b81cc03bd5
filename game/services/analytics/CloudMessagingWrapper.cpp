#include "game/services/analytics/CloudMessagingWrapper.h"

#include <random>

#include "engine/io/Log.h"
#include "engine/time/Scheduler.h"
#include "game/core/Core.h"
#include "game/services/analytics/CloudAnalyticsClient.h"

namespace {

constexpr const char* kTokenKey = "cloudMessagingToken";

// From the operating system's source, not the game's seeded one: a token is not part of a
// replayable game, and taking numbers from the game's source would change every replay.
std::string NewToken() {
  std::random_device device;
  static const char* const kHex = "0123456789abcdef";
  std::string token;
  while (token.size() < 32) {
    unsigned value = device();
    for (int i = 0; i < 8; ++i, value >>= 4) token += kHex[value & 15u];
  }
  return token;
}

}  // namespace

Event<std::string>& CloudMessagingWrapper::OnTokenReceived() {
  static Event<std::string> event{"CloudMessagingWrapper.OnTokenReceived"};
  return event;
}

std::string CloudMessagingWrapper::InstallToken() {
  engine::Preferences& prefs = Core::Prefs();
  std::string token = prefs.GetString(kTokenKey);
  if (token.empty()) {
    token = NewToken();
    prefs.SetString(kTokenKey, token);
  }
  return token;
}

void CloudMessagingWrapper::Init() {
  // The platform answers later, on the main loop, as a real dependency check does.
  engine::Scheduler::Post([self = std::weak_ptr<CloudMessagingWrapper*>(self_)] {
    auto alive = self.lock();
    if (!alive) return;
    CloudMessagingWrapper& wrapper = **alive;
    std::string status = DependencyStatus ? DependencyStatus() : "available";
    if (status != "available") {
      engine::Log::Error("[CloudMessaging] Could not resolve dependencies: " + status);
      return;
    }
    wrapper.Initialized = true;
    CloudAnalyticsClient::Get().SetInitialized(true);
    engine::Log::Info("[CloudMessaging] Initialized successfully");
    OnTokenReceived().TryRaise(InstallToken());
  });
}
