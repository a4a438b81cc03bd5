/*
 * Keeps one shared client, built on the first Get(). SetConsent() replaces its four signals
 * together, and Reset() returns every field to its default by assigning a fresh object.
 */
#include "game/services/analytics/CloudAnalyticsClient.h"

CloudAnalyticsClient& CloudAnalyticsClient::Get() {
  static CloudAnalyticsClient client;
  return client;
}

void CloudAnalyticsClient::SetConsent(bool analyticsStorage, bool adStorage, bool adUserData,
                                      bool adPersonalization) {
  analyticsStorage_ = analyticsStorage;
  adStorage_ = adStorage;
  adUserData_ = adUserData;
  adPersonalization_ = adPersonalization;
}

void CloudAnalyticsClient::Reset() {
  *this = CloudAnalyticsClient();
}
