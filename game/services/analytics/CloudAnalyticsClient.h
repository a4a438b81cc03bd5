#pragma once
// The cloud platform's analytics client, as far as the game's consent is concerned: the four
// consent signals (analytics storage, ad storage, ad user data, ad personalization) and whether
// analytics collection is enabled. The consent flow sets them; the analytics service reads
// analytics storage: while it is denied, or collection is disabled, nothing is recorded, and
// while storage is denied nothing is uploaded.
//
// Until the consent flow sets them, every signal is granted. The client counts as started once
// the cloud-messaging wrapper has initialised the platform. Main thread only.
class CloudAnalyticsClient {
 public:
  static CloudAnalyticsClient& Get();

  void SetConsent(bool analyticsStorage, bool adStorage, bool adUserData, bool adPersonalization);
  void SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }

  bool AnalyticsStorageGranted() const { return analyticsStorage_; }
  bool AdStorageGranted() const { return adStorage_; }
  bool AdUserDataGranted() const { return adUserData_; }
  bool AdPersonalizationGranted() const { return adPersonalization_; }
  bool AnalyticsCollectionEnabled() const { return collectionEnabled_; }

  // False until the platform is initialised: consent sent earlier has to be retried.
  bool IsInitialized() const { return initialized_; }
  void SetInitialized(bool initialized) { initialized_ = initialized; }

  // Everything granted, not initialised (tests).
  void Reset();

 private:
  bool analyticsStorage_ = true;
  bool adStorage_ = true;
  bool adUserData_ = true;
  bool adPersonalization_ = true;
  bool collectionEnabled_ = true;
  bool initialized_ = false;
};
