#pragma once
// IMediationClient: the few calls the game makes of an ad-mediation service, and the callbacks
// it answers with. MediationAdManager talks to the service only through this; the service here
// is SimulatedMediation. Callbacks arrive on the main loop.
#include <functional>
#include <string>

struct MediationError {
  int code = 0;
  std::string description;
};

// What the service says about a rewarded placement: its name and the reward it carries.
struct MediationPlacement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;
};

class IMediationListener {
 public:
  virtual ~IMediationListener() = default;
  // Rewarded video.
  virtual void OnRewardedReady() = 0;
  virtual void OnRewardedLoadFailed(const MediationError& error) = 0;
  virtual void OnRewardedOpened() = 0;
  virtual void OnRewardedClosed() = 0;
  virtual void OnRewardedShowFailed(const MediationError& error) = 0;
  virtual void OnRewarded(const MediationPlacement& placement) = 0;
  virtual void OnRewardedClicked(const MediationPlacement& placement) = 0;
  virtual void OnRewardedAvailable() = 0;
  virtual void OnRewardedUnavailable() = 0;
  // Interstitial.
  virtual void OnInterstitialReady() = 0;
  virtual void OnInterstitialLoadFailed(const MediationError& error) = 0;
  virtual void OnInterstitialOpened() = 0;
  virtual void OnInterstitialClicked() = 0;
  virtual void OnInterstitialShowSucceeded() = 0;
  virtual void OnInterstitialShowFailed(const MediationError& error) = 0;
  virtual void OnInterstitialClosed() = 0;
};

class IMediationClient {
 public:
  virtual ~IMediationClient() = default;
  virtual void SetInitCompletedHandler(std::function<void()> handler) = 0;
  // The listener gets every ad callback from now on (null: none).
  virtual void SetListener(IMediationListener* listener) = 0;
  virtual void SetManualRewardedLoad(bool manual) = 0;
  virtual void SetNetworkTracking(bool track) = 0;
  virtual void Init(const std::string& appKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetConsent(bool consent) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool IsRewardedAvailable() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadRewarded() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual void ShowRewarded(const std::string& placement) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};
