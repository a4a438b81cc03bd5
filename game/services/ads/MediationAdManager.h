#pragma once
// MediationAdManager: the ad layer over a mediation service (IMediationClient). From the moment
// the service reports that it has started, it keeps one rewarded video and one interstitial
// loading or loaded: it loads again after every close or failed show, and three seconds of
// game time after every failed load, without end. The service's callbacks become the ad
// layer's events.
//
// A rewarded request pays through its callback once: the first reward the service reports after
// the request pays it, whether it comes before or after the video closes; a second reward event
// for the same show, a stray one, or one after a failed show pays nothing.
#include <memory>

#include "game/services/ads/AdManager.h"
#include "game/services/ads/IMediationClient.h"

class MediationAdManager : public AdManager, private IMediationListener {
 public:
  static constexpr float kLoadRetrySeconds = 3.0f;

  explicit MediationAdManager(IMediationClient& client);
  ~MediationAdManager() override;

  void Initialize() override;
  void ShowInterstitial(const std::string& placement) override;
  std::shared_ptr<RewardProcess> ShowRewarded(const std::string& placement) override;
  void ShowRewarded(const std::string& placement,
                    std::function<void()> receivedRewardCallback) override;
  void ShowBanner(bool active) override;
  bool IsInterstitialReady() override { return client_.IsInterstitialReady(); }
  bool IsRewardedReady() override { return client_.IsRewardedAvailable(); }
  void SetConsent(bool consent) override { client_.SetConsent(consent); }
  void SetUserId(const std::string& userId) { client_.SetUserId(userId); }
  void OnApplicationPause(bool paused) override { client_.OnApplicationPause(paused); }

  const std::string& CurrentInterstitialPlacement() const { return interstitialPlacement_; }
  const std::string& CurrentRewardedPlacement() const { return rewardedPlacement_; }
  // A reward callback waits for its reward.
  bool RewardPending() const { return rewardOutstanding_; }

 private:
  void OnInitCompleted();
  void LoadRewarded();
  void LoadInterstitial();
  void RetryLater(void (MediationAdManager::*load)());

  void OnRewardedReady() override;
  void OnRewardedLoadFailed(const MediationError& error) override;
  void OnRewardedOpened() override;
  void OnRewardedClosed() override;
  void OnRewardedShowFailed(const MediationError& error) override;
  void OnRewarded(const MediationPlacement& placement) override;
  void OnRewardedClicked(const MediationPlacement& placement) override;
  void OnRewardedAvailable() override {}
  void OnRewardedUnavailable() override {}
  void OnInterstitialReady() override;
  void OnInterstitialLoadFailed(const MediationError& error) override;
  void OnInterstitialOpened() override;
  void OnInterstitialClicked() override;
  void OnInterstitialShowSucceeded() override {}
  void OnInterstitialShowFailed(const MediationError& error) override;
  void OnInterstitialClosed() override;

  IMediationClient& client_;
  std::string appKey_;
  std::string interstitialPlacement_;
  std::string rewardedPlacement_;
  std::function<void()> rewardCallback_;
  // A callback-form request (whose callback may be empty) has not been paid yet.
  bool rewardOutstanding_ = false;
  bool manualRewardedLoad_ = true;
  // Cleared when the manager goes, so that a retry still waiting does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
