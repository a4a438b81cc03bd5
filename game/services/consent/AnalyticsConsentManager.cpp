/*
 * Turns a consent answer into four signals and gives them to the analytics client, or keeps them
 * until the client runs. Everything passes through SetConsentSignals, which stores the values in
 * the shared Pending state and starts the retry when the client is not ready. RetryStep then calls
 * ApplyPendingConsent once a second, which goes back into SetConsentSignals, until the values are
 * taken or the attempts run out.
 */
#include "game/services/consent/AnalyticsConsentManager.h"

#include <memory>

#include "engine/time/Scheduler.h"
#include "game/services/analytics/CloudAnalyticsClient.h"
#include "game/services/consent/ConsentEnvironment.h"
#include "game/services/consent/ConsentLog.h"

namespace {

struct Pending {
  bool pending = false;
  bool analyticsStorage = false, adStorage = false, adUserData = false, adPersonalization = false;
  bool retryRunning = false;
  int attempts = 0;
  engine::Scheduler::CallId retryCall = 0;
};

Pending& State() {
  static Pending state;
  return state;
}

const char* Bool(bool b) {
  return b ? "True" : "False";
}

void Line(const std::string& text) {
  ConsentLog::Info("[Analytics Consent Manager] " + text);
}

// One attempt of the retry chain, which queues its own successor. The pending flag tells the
// outcome: ApplyPendingConsent clears it, and SetConsentSignals sets it again if the client is
// still not ready.
void RetryStep() {
  Pending& s = State();
  s.retryCall = 0;
  if (!s.pending) {
    s.retryRunning = false;
    return;
  }
  ++s.attempts;
  AnalyticsConsentManager::ApplyPendingConsent();
  if (!s.pending) {
    s.retryRunning = false;
    return;
  }
  if (s.attempts >= AnalyticsConsentManager::MaxRetryAttempts) {
    // The kept signals are given up here; a later SetConsentSignals can start a new chain with its
    // attempts counted from zero.
    s.pending = false;
    s.retryRunning = false;
    ConsentLog::Warning(
        "[Analytics Consent Manager] Gave up waiting for the analytics client after 60s.");
    return;
  }
  s.retryCall = engine::Scheduler::After(1.0f, RetryStep, true);
}

void StartRetry() {
  Pending& s = State();
  // A running chain picks up newly stored values by itself. Starting again would queue a second
  // chain and reset the attempt count, which each failed attempt would do as it passes through
  // here.
  if (s.retryRunning) return;
  s.retryRunning = true;
  s.attempts = 0;
  s.retryCall = engine::Scheduler::After(1.0f, RetryStep, true);
}

}  // namespace

void AnalyticsConsentManager::ApplyConsentFromUmp() {
  std::string purposes = ConsentEnvironment::Get().Prefs().GetString(PurposeConsentsKey);
  if (purposes.empty()) {
    Line("IABTCF_PurposeConsents is empty, skipping consent apply.");
    return;
  }
  bool p1 = purposes[0] == '1';
  // Purpose 4 is the fourth character, so a shorter answer counts as no consent for it.
  bool p4 = purposes.size() >= 4 && purposes[3] == '1';
  Line("IABTCF_PurposeConsents: " + purposes + ", purpose1=" + Bool(p1) + ", purpose4=" + Bool(p4));
  // Ad personalization needs both purposes: "1001" grants all four signals, "1000" all but
  // personalization, and "0001" none.
  SetConsentSignals(p1, p1, p1, p4 && p1);
}

void AnalyticsConsentManager::SetConsentSignals(bool analyticsStorage, bool adStorage,
                                                bool adUserData, bool adPersonalization) {
  CloudAnalyticsClient& client = CloudAnalyticsClient::Get();
  if (!client.IsInitialized()) {
    Pending& s = State();
    s.pending = true;
    s.analyticsStorage = analyticsStorage;
    s.adStorage = adStorage;
    s.adUserData = adUserData;
    s.adPersonalization = adPersonalization;
    // The start-up starts the analytics client after the consent flow, so this is the usual
    // way of things rather than a warning.
    Line("The analytics client is not yet initialized. Will retry automatically.");
    StartRetry();
    return;
  }
  client.SetConsent(analyticsStorage, adStorage, adUserData, adPersonalization);
  Line(std::string("Consent signals applied: analytics=") + Bool(analyticsStorage) +
       " adStorage=" + Bool(adStorage) + " adUserData=" + Bool(adUserData) +
       " adPersonalization=" + Bool(adPersonalization));
  // Comes after SetConsent, so the client already has the signals when collection is switched on.
  client.SetAnalyticsCollectionEnabled(true);
}

void AnalyticsConsentManager::SetConsent(bool granted) {
  SetConsentSignals(granted, granted, granted, granted);
}

void AnalyticsConsentManager::ApplyPendingConsent() {
  Pending& s = State();
  // Cleared before the call, because SetConsentSignals sets it again when the client is not ready;
  // clearing it afterwards would lose the values' pending mark.
  s.pending = false;
  Line("Applying pending consent after the analytics client started.");
  SetConsentSignals(s.analyticsStorage, s.adStorage, s.adUserData, s.adPersonalization);
}

bool AnalyticsConsentManager::HasPending() {
  return State().pending;
}

void AnalyticsConsentManager::Reset() {
  Pending& s = State();
  // The queued call is cancelled before the state is wiped, since retryCall is the handle needed
  // to stop it.
  if (s.retryCall) engine::Scheduler::Cancel(s.retryCall);
  s = Pending{};
}
