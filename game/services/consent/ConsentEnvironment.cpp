/*
 * Holds one shared environment, made at first use, in which a piece left unset falls back to the
 * game's own store or network check.
 */
#include "game/services/consent/ConsentEnvironment.h"

#include "game/core/Core.h"
#include "game/services/analytics/NetworkReachability.h"

ConsentEnvironment::ConsentEnvironment() {
  Reset();
}

ConsentEnvironment& ConsentEnvironment::Get() {
  static ConsentEnvironment environment;
  return environment;
}

engine::Preferences& ConsentEnvironment::Prefs() {
  return prefs_ ? *prefs_ : Core::Prefs();
}

bool ConsentEnvironment::NetworkReachable() const {
  return reachable_ ? reachable_() : NetworkReachability::AnyNetwork();
}

void ConsentEnvironment::Reset() {
  prefs_ = nullptr;
  // Replaces the client along with its certificate setting; references taken from Http() earlier
  // are no longer valid.
  http_ = std::make_unique<engine::Http>();
  reachable_ = nullptr;
  development_ = false;
}
