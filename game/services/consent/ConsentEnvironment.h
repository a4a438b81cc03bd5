#pragma once
// What the consent services use of the device: the preference store that keeps the answers, an
// HTTPS client of their own (so a test can trust its own certificate without touching the
// game's), the network reachability and whether this is a development build (which fetches
// the region and the country list on every run). Set once at start-up; tests swap pieces.
#include <functional>
#include <memory>
#include <string>

#include "engine/io/Http.h"
#include "engine/io/Preferences.h"
#include "engine/time/Task.h"

class ConsentEnvironment {
 public:
  static ConsentEnvironment& Get();

  engine::Preferences& Prefs();
  void SetPrefs(engine::Preferences* prefs) { prefs_ = prefs; }

  engine::Http& Http() { return *http_; }
  // Trusted certificate authorities for the consent addresses (empty: the system's).
  void SetCaBundle(const std::string& pemFile) { http_->SetCaBundle(pemFile); }

  bool NetworkReachable() const;
  void SetReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }

  bool DevelopmentBuild() const { return development_; }
  void SetDevelopmentBuild(bool development) { development_ = development; }

  // Back to Core's store, a fresh HTTPS client, the device's reachability, a release build.
  void Reset();

 private:
  ConsentEnvironment();
  engine::Preferences* prefs_ = nullptr;
  std::unique_ptr<engine::Http> http_;
  std::function<bool()> reachable_;
  bool development_ = false;
};

// Completes in the next frame: the consent services' waits check their flags once per frame.
inline engine::Future<engine::Unit> NextFrame() {
  return engine::Ready(engine::Unit{});
}
