#pragma once
// The consent manager: before any ad, attribution or analytics service starts, its flow shows
// the terms-and-privacy window until the current terms are accepted, finds the player's region
// and, where the consent platform is used, shows the platform's form at most once every thirty
// days; then it calls back, exactly once. Every wait in it is bounded, and the flow as a whole
// calls back after at most a minute spent waiting on anything but the player, so the game always
// starts. Afterwards the settings window reopens the terms window and the privacy options.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Task.h"
#include "game/services/consent/IConsentPlatform.h"
#include "game/services/consent/UserConsentContext.h"
#include "game/services/consent/UserConsentLocalization.h"
#include "game/services/consent/UserConsentSettings.h"

namespace engine {
class Node;
}
class GDPRWindowController;

class UserConsentManager {
 public:
  static constexpr const char* ManagerVersion = "6.1.2";
  static constexpr const char* UmpVersion = "10.3.0";
  static constexpr double MaxFlowWaitSeconds = 60;

  UserConsentManager(UserConsentSettings settings, UserConsentLocalization localization,
                     std::unique_ptr<IConsentPlatform> platform,
                     std::function<engine::Node*()> windowParent);
  ~UserConsentManager();

  // The process-wide manager; Install replaces it (start-up, tests). Instance() without one
  // installed makes one with the built-in settings and no screen.
  static UserConsentManager& Instance();
  static void Install(std::unique_ptr<UserConsentManager> manager);
  static bool Installed();

  void StartFlow(std::function<void()> onFlowFinished, bool isGpp = false);
  engine::Task<engine::Unit> ShowGdprWindow(bool fromSettings, std::string languageCode = {});
  bool CloseGdprWindow();
  engine::Task<engine::Unit> ShowCmpFromSettings();
  bool NeedShowCmpButton() const;
  engine::Task<engine::Unit> TryShowCmpIfNeverShown();
  bool CmpIsReadyButNotShown() const;
  bool GdprConsent() const { return context_.GdprConsent(); }
  void RemoveConsent();
  engine::Task<engine::Unit> ShowAtt();

  // Whether the player's answers let the ad layer use personal data: consent not needed in the
  // player's region, or the terms accepted and the platform's first purpose granted.
  bool AdConsent() const;
  // Called with AdConsent() when the flow ends and whenever the privacy options change it.
  std::function<void(bool adConsent)> OnOutcome;
  void NotifyOutcome();

  std::function<void(const std::string& step)> UcmStepFinishedCallback;
  bool LastGdprWindowAccepted = false;

  IConsentPlatform& Platform() { return *platform_; }
  UserConsentContext& Context() { return context_; }
  UserConsentSettings& Settings() { return settings_; }
  UserConsentLocalization& Localization() { return localization_; }
  GDPRWindowController* ActiveWindow() const { return activeWindow_; }
  bool FlowFinished() const { return flowFinished_; }

 private:
  engine::Task<engine::Unit> RunFlow();
  engine::Task<engine::Unit> Watchdog();
  void FinishFlow();

  UserConsentContext context_;
  UserConsentSettings settings_;
  UserConsentLocalization localization_;
  std::unique_ptr<IConsentPlatform> platform_;
  std::function<engine::Node*()> windowParent_;
  GDPRWindowController* activeWindow_ = nullptr;
  bool activeWindowFromSettings_ = false;
  bool confirmed_ = false;
  std::function<void()> onFlowFinished_;
  bool flowRunning_ = false, flowFinished_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
