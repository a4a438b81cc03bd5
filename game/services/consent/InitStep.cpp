/*
 * Decides whether the consent form is needed and leaves the result in the context as a status or
 * an error flag. The stages run in a fixed order: region and country list, GPP mode, the country
 * test, the platform request, and last the reuse of an earlier answer. The platform's callback and
 * the waiting loop meet only through the context and timedOut_. Outside GPP mode, a player with a
 * valid earlier answer skips both the country test and the request.
 */
#include "game/services/consent/InitStep.h"

#include <memory>
#include <optional>

#include "engine/time/Time.h"
#include "game/services/consent/AnalyticsConsentManager.h"
#include "game/services/consent/ConsentEnvironment.h"
#include "game/services/consent/ConsentLog.h"
#include "game/services/consent/RegionCode.h"
#include "game/services/consent/UserConsentContext.h"
#include "game/services/consent/UserConsentManager.h"
#include "game/services/consent/UserConsentSettings.h"

engine::Task<engine::Unit> InitStep::DoStep(UserConsentSettings& settings, UserConsentLocalization&,
                                            UserConsentContext& context) {
  timedOut_ = false;
  context_ = &context;
  context.SaveVersionOfUcmAsCurrent();
  // Both futures are taken before the first wait, so the second lookup is not requested only after
  // the first has ended.
  engine::Future<engine::Unit> countries = settings.UpdateCountries().GetFuture();
  engine::Future<std::optional<std::string>> regionLookup = RegionCode::Get().GetFuture();
  if (!countries.IsReady()) co_await countries;
  if (!regionLookup.IsReady()) co_await regionLookup;
  std::optional<std::string> region = regionLookup.Get();
  std::string regionText = region.value_or("");
  ConsentLog::Info("Region is: " + regionText);

  // This test comes before the one for an earlier answer, so in GPP mode even a player who has
  // answered gets all four signals denied.
  if (context.IsGpp) {
    ConsentLog::Info(
        "GPP mode: skipping CMP initialization, denying the analytics consent signals, enabling "
        "analytics collection.");
    context.CmpConsentStatus = UserConsentContext::CmpConsentNotRequired;
    AnalyticsConsentManager::SetConsentSignals(false, false, false, false);
    co_return engine::Unit{};
  }
  // An unknown region counts as a country without the form, and then all four signals are granted.
  if (!context.CmpEverShown() && !(region && settings.IsCmpRequiredForCountry(*region))) {
    ConsentLog::Info("Module decided, that CMP not required! Region is: " + regionText);
    context.CmpConsentStatus = UserConsentContext::CmpConsentNotRequired;
    AnalyticsConsentManager::SetConsentSignals(true, true, true, true);
    co_return engine::Unit{};
  }
  if (!context.CmpEverShown()) {
    IConsentPlatform& platform = UserConsentManager::Instance().Platform();
    platform.RequestConsentInfoUpdate(
        [this, &platform, &context](std::optional<std::string> error) {
          // A late answer must not change the context after the timeout has recorded its error
          // there.
          if (timedOut_) {
            ConsentLog::Info("Google UMP responded after timeout, ignoring.");
            return;
          }
          if (error) {
            ConsentLog::Error("Error updating consent information: " + *error);
            context.CmpInitializationError = true;
            return;
          }
          int status = platform.ConsentStatus();
          // The setup demands the form for this country, so a status of 1 or 3 is turned into 2,
          // required; any other status passes unchanged.
          if (status == UserConsentContext::CmpConsentNotRequired ||
              status == UserConsentContext::CmpConsentObtained) {
            ConsentLog::Info("Force init CMP, since region is not EU&UK but require CMP in setup.");
            ConsentLog::Info("Result from provider is " + UserConsentContext::StatusName(status));
            context.CmpConsentStatus = UserConsentContext::CmpConsentRequired;
          } else {
            context.CmpConsentStatus = status;
            ConsentLog::Info("CMP consent status received from provider: " +
                             UserConsentContext::StatusName(status));
          }
        });
    double waited = 0;
    // A known status or an error ends the wait; an unknown status from the platform leaves it
    // running until the timeout.
    while (context.CmpConsentStatus == UserConsentContext::CmpConsentUnknown &&
           !context.CmpInitializationError) {
      waited += engine::Time::UnscaledDeltaTime();
      if (waited > MaxTimeWaitingInit) {
        timedOut_ = true;
        ConsentLog::Error("Init step timed out waiting for Google UMP response.");
        context.CmpInitializationError = true;
        break;
      }
      co_await NextFrame();
    }
  }
  if (context.CmpEverShown()) {
    ConsentLog::Info("CMP was shown once, so we'll skip showing cmp!");
    context.CmpConsentStatus = UserConsentContext::CmpConsentObtained;
    AnalyticsConsentManager::ApplyConsentFromUmp();
  }
  co_return engine::Unit{};
}
