#pragma once
// Starts the cloud-messaging platform: it asks the platform to check (and fix) what it depends
// on, and the answer comes back on the main loop. Once the platform is available the wrapper is
// Initialized, the platform's analytics client counts as started, and the device token for
// uninstall measurement is announced to whoever listens (the attribution manager).
//
// Here the platform is our own: it answers "available" unless a test or a setting says
// otherwise, and its token is a random one kept for the install in the preferences.
// Logs start with "[CloudMessaging] ". The token is never logged.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/Event.h"

class CloudMessagingWrapper : public engine::Component {
 public:
  CloudMessagingWrapper() = default;

  bool Initialized = false;

  // A new device token (each start, once the platform is available).
  static Event<std::string>& OnTokenReceived();

  // The platform's answer to the dependency check ("available", or the reason it is not).
  // Empty: "available". Tests replace it.
  static inline std::function<std::string()> DependencyStatus;

  void Init();

  // The install's token (made on first use, kept under "cloudMessagingToken").
  static std::string InstallToken();

 private:
  // The platform's answer finds no wrapper once this is gone.
  std::shared_ptr<CloudMessagingWrapper*> self_ = std::make_shared<CloudMessagingWrapper*>(this);
};
