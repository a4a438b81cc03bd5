#pragma once
// DummyAdManager: the ad layer without any service behind it (--ads dummy). Everything is
// always ready, and every show plays out at once: its events follow each other in the same call
// and a rewarded show pays at once. For runs that need ads to succeed and take no time.
#include "game/services/ads/AdManager.h"

class DummyAdManager : public AdManager {
 public:
  void Initialize() override {}
  void ShowInterstitial(const std::string& placement) override;
  std::shared_ptr<RewardProcess> ShowRewarded(const std::string& placement) override;
  void ShowRewarded(const std::string& placement,
                    std::function<void()> receivedRewardCallback) override;
  void ShowBanner(bool active) override { (void)active; }
  bool IsInterstitialReady() override { return true; }
  bool IsRewardedReady() override { return true; }
  void SetConsent(bool consent) override { (void)consent; }
};
