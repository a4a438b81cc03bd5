/*
 * Waits for the consent platform's status, shows its form if consent is required, and passes the
 * stored answer to the analytics client. The coroutine and the platform's callbacks meet in the
 * context and in a small shared Wait block, which the coroutine checks once per frame. Failures
 * are not thrown: they set CmpInitializationError, which ends the waiting. Runs that end before
 * the form is requested do not reach the analytics hand-over.
 */
#include "game/services/consent/CmpStep.h"

#include <memory>

#include "engine/time/Time.h"
#include "game/services/consent/AnalyticsConsentManager.h"
#include "game/services/consent/ConsentEnvironment.h"
#include "game/services/consent/ConsentLog.h"
#include "game/services/consent/UserConsentContext.h"
#include "game/services/consent/UserConsentManager.h"

engine::Task<engine::Unit> CmpStep::DoStep(UserConsentSettings&, UserConsentLocalization&,
                                           UserConsentContext& context) {
  ConsentLog::Info("CMP step started.");
  if (context.IsGpp) {
    ConsentLog::Info("GPP mode: CMP step skipped.");
    co_return engine::Unit{};
  }
  bool skipByTimeout = false;
  waiting_ = 0;
  if (!ConsentEnvironment::Get().NetworkReachable()) {
    ConsentLog::Info(
        "CMP step waiting is set to 0, since there is no internet connection. We shouldn't wait.");
    // Starting at the limit, the first frame time added goes past 20. A status that is already
    // known is still used; otherwise the step ends a frame later.
    waiting_ = MaxTimeWaitingCmp;
  }
  while (true) {
    if (skipByTimeout) {
      ConsentLog::Info("CMP step skipped because of timeout. Probably poor internet connection.");
      co_return engine::Unit{};
    }
    if (context.CmpConsentStatus != UserConsentContext::CmpConsentUnknown ||
        context.CmpInitializationError)
      break;
    // Unscaled time keeps the limit in real seconds even when the game's time scale is changed.
    waiting_ += engine::Time::UnscaledDeltaTime();
    if (waiting_ > MaxTimeWaitingCmp) skipByTimeout = true;
    co_await NextFrame();
  }
  if (context.CmpInitializationError) {
    // Both cases end the step; an earlier showing only makes the log line an info instead of an
    // error.
    if (context.CmpEverShown())
      ConsentLog::Info(
          "CMP step skipped: Ump initialization failed (e.g. no connection), but CMP was already "
          "shown before. Using previously stored consent.");
    else
      ConsentLog::Error("CMP step skipped. Ump initialization error! See logs above.");
    co_return engine::Unit{};
  }
  if (context.CmpConsentStatus != UserConsentContext::CmpConsentRequired) {
    ConsentLog::Info("CMP step skipped because consent status: " +
                     std::to_string(context.CmpConsentStatus));
    co_return engine::Unit{};
  }

  ConsentLog::Info("Try load and show consent form.");
  struct Wait {
    bool waitingForForm = true;
    bool loadTimedOut = false;
    bool formClosed = false;
  };
  // Shared with the callbacks, which may fire after this coroutine has finished and its locals are
  // gone.
  auto wait = std::make_shared<Wait>();
  IConsentPlatform& platform = UserConsentManager::Instance().Platform();
  platform.LoadConsentForm([wait, &platform, &context](std::optional<std::string> error) {
    // Tested before anything else: after a timeout the step has moved on, so a late form must
    // neither be shown nor change the context.
    if (wait->loadTimedOut) {
      ConsentLog::Info("Consent form Load callback fired after timeout, ignoring.");
      return;
    }
    if (error) {
      context.CmpInitializationError = true;
      ConsentLog::Error("Error loading consent form: " + *error);
      return;
    }
    // Ends the loading limit before the form opens, so the player may take any time to answer.
    wait->waitingForForm = false;
    platform.ShowConsentForm([wait, &platform, &context](std::optional<std::string> shown) {
      // Set whether showing worked or failed, so the loop below ends either way.
      wait->formClosed = true;
      if (shown) {
        context.CmpInitializationError = true;
        ConsentLog::Error("Error showing consent form: " + *shown);
        return;
      }
      context.CmpConsentStatus = platform.ConsentStatus();
      context.IsCmpShownThisTime = true;
      ConsentLog::Info("Consent form loaded and shown. Consent status: is " +
                       std::to_string(context.CmpConsentStatus));
    });
  });
  double formWaiting = 0;
  // A form closed without an answer leaves the status at "required": its closing ends the wait.
  while (context.CmpConsentStatus == UserConsentContext::CmpConsentRequired &&
         !context.CmpInitializationError && !wait->formClosed) {
    // Only loading time is counted. A form that arrives after 5 seconds leaves formWaiting at
    // about 5 for as long as it is open.
    if (wait->waitingForForm) {
      formWaiting += engine::Time::UnscaledDeltaTime();
      if (formWaiting > MaxTimeWaitingCmp) {
        wait->loadTimedOut = true;
        ConsentLog::Info("CMP form load timed out.");
        context.CmpInitializationError = true;
        break;
      }
    }
    co_await NextFrame();
  }
  // Also reached when the form failed or timed out; then it works from whatever answer the store
  // holds.
  AnalyticsConsentManager::ApplyConsentFromUmp();
  ConsentLog::Info("CMP consent is done.");
  // A failed or timed-out form is not recorded as answered.
  if (!context.CmpInitializationError) context.SetCmpAnswered();
  co_return engine::Unit{};
}
