/*
 * Skips the terms window when the stored version matches the current one; otherwise shows it,
 * waits for it to close and stores the version only on acceptance.
 */
#include "game/services/consent/GdprStep.h"

#include "game/services/consent/ConsentLog.h"
#include "game/services/consent/UserConsentContext.h"
#include "game/services/consent/UserConsentManager.h"
#include "game/services/consent/UserConsentSettings.h"

// The settings and context are references used again after the wait, so both must outlive the
// task.
engine::Task<engine::Unit> GdprStep::DoStep(UserConsentSettings& settings, UserConsentLocalization&,
                                            UserConsentContext& context) {
  ConsentLog::Info("Gdpr step started");
  ConsentLog::Info("Terms & Privacy version: " + settings.TermsPrivacyVersion);
  if (context.IsTermsPrivacyVersionMatch(settings.TermsPrivacyVersion)) {
    ConsentLog::Info("Found GDPR consent, skip the step.");
    co_return engine::Unit{};
  }
  ConsentLog::Info("No accepted Terms & Privacy version found, start in-game dialog.");
  context.IsGdprShownThisTime = true;
  UserConsentManager& manager = UserConsentManager::Instance();
  co_await manager.ShowGdprWindow(false).GetFuture();
  // Read only after the wait, when the window has closed. A refusal still ends the step normally,
  // and the version stays unsaved.
  if (manager.LastGdprWindowAccepted)
    context.SaveTermsPrivacyVersion(settings.TermsPrivacyVersion);
  else
    ConsentLog::Info(
        "GDPR window was closed without acceptance; Terms & Privacy version not saved.");
  co_return engine::Unit{};
}
