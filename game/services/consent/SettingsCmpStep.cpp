/*
 * Loads and shows the privacy-options form, and holds the step open until the form closes, fails
 * or takes too long to load. The static isShowing is both the lock against a second run and the
 * signal by which the callbacks end the waiting loop. When no error is flagged, the step then
 * stamps the answer, applies it and calls NotifyOutcome.
 */
#include "game/services/consent/SettingsCmpStep.h"

#include <memory>

#include "engine/time/Time.h"
#include "game/services/consent/AnalyticsConsentManager.h"
#include "game/services/consent/ConsentEnvironment.h"
#include "game/services/consent/ConsentLog.h"
#include "game/services/consent/UserConsentContext.h"
#include "game/services/consent/UserConsentManager.h"

bool SettingsCmpStep::IsStepReadyToDo(const UserConsentContext&) const {
  // The value 2 means required; LocalConsentPlatform reports it once an answer is stored.
  return UserConsentManager::Instance().Platform().PrivacyOptionsRequirementStatus() == 2;
}

engine::Task<engine::Unit> SettingsCmpStep::DoStep(UserConsentSettings&, UserConsentLocalization&,
                                                   UserConsentContext& context) {
  if (isShowing) {
    ConsentLog::Info("Another instance of CMP settings is showing, or preparing to show!");
    co_return engine::Unit{};
  }
  struct Wait {
    bool waitingForForm = true;
    bool loadTimedOut = false;
  };
  // Shared with the load callback, which may still fire after this step has returned.
  auto wait = std::make_shared<Wait>();
  isShowing = true;
  ConsentLog::Info("Show CMP from settings!");
  IConsentPlatform& platform = UserConsentManager::Instance().Platform();
  platform.LoadConsentForm([wait, &platform, &context](std::optional<std::string> error) {
    if (wait->loadTimedOut) {
      ConsentLog::Info("Privacy options form Load callback fired after timeout, ignoring.");
      return;
    }
    if (error) {
      ConsentLog::Error("Error loading privacy options form: " + *error);
      context.CmpInitializationError = true;
      isShowing = false;
      return;
    }
    // Stops the load clock: from here on the player may take any time over the form.
    wait->waitingForForm = false;
    platform.ShowPrivacyOptionsForm([&context](std::optional<std::string> shown) {
      if (shown) {
        ConsentLog::Error("Error showing privacy options form: " + *shown);
        context.CmpInitializationError = true;
      }
      isShowing = false;
    });
  });
  ConsentLog::Info("Waiting for CMP consent.");
  double waiting = 0;
  while (isShowing) {
    if (wait->waitingForForm) {
      waiting += engine::Time::UnscaledDeltaTime();
      if (waiting > MaxTimeWaitingFormLoad) {
        wait->loadTimedOut = true;
        ConsentLog::Error("Settings CMP form load timed out.");
        context.CmpInitializationError = true;
        // Releasing the lock here lets the form be opened again after a timeout.
        isShowing = false;
        break;
      }
    }
    co_await NextFrame();
  }
  ConsentLog::Info("Settigns cmp is finished");
  if (!context.CmpInitializationError) {
    // A form closed without an error counts as an answer, even if the player changed nothing, so
    // the answer's validity period starts anew.
    context.SetCmpAnswered();
    // The new answer reaches the analytics client and the ad layer at once.
    AnalyticsConsentManager::ApplyConsentFromUmp();
    UserConsentManager::Instance().NotifyOutcome();
  }
  co_return engine::Unit{};
}
