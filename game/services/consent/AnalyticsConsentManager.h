#pragma once
// Hands the player's consent to the cloud analytics client: the consent platform's stored
// per-purpose answer becomes the client's four signals (analytics storage, ad storage, ad user
// data, ad personalization). The client starts only after the consent flow, so signals sent
// before it runs are kept and tried again every second, for up to a minute.
#include <string>

class AnalyticsConsentManager {
 public:
  static constexpr int MaxRetryAttempts = 60;
  // The per-purpose answer the consent platform keeps: one character per purpose, "1" = consent.
  static constexpr const char* PurposeConsentsKey = "IABTCF_PurposeConsents";

  static void ApplyConsentFromUmp();
  static void SetConsentSignals(bool analyticsStorage, bool adStorage, bool adUserData,
                                bool adPersonalization);
  static void SetConsent(bool granted);
  static void ApplyPendingConsent();

  static bool HasPending();
  // Forgets pending values and stops a running retry (tests, a new run).
  static void Reset();
};
