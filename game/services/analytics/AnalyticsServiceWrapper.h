#pragma once
// Starts the analytics service at start-up, once the player's identifier is known: loads the
// analytics settings, configures the service with them, sets the user profile id and activates
// the service. It then stays beside Core for the whole run and gives the service its frame
// (the uploader's timers and answers), its background moment (an upload) and its quit (what is
// queued reaches the disk).
#include <string>

#include "engine/scene/Component.h"
#include "game/services/analytics/AnalyticsSettings.h"

class AnalyticsServiceWrapper : public engine::Component {
 public:
  AnalyticsServiceWrapper() = default;

  // Settings from the command line laid over "Data/AnalyticsSettings" (an empty field keeps
  // the file's value).
  struct Overrides {
    std::string uploadUrl;
    std::string caBundle;
  };
  static inline Overrides overrides;

  // The settings the service starts with.
  static AnalyticsSettings CurrentSettings();

  void Init(const std::string& userId);

 protected:
  void Update() override;
  void OnPause() override;
  void OnResume() override;
  void OnQuit() override;
};
