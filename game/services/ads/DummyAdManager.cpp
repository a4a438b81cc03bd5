/*
 * Plays a whole ad inside one call by raising its events in the order loaded, showing, showed,
 * hidden, and then received for a rewarded one. Subscribers have therefore run before the caller
 * gets control back.
 */
#include "game/services/ads/DummyAdManager.h"

void DummyAdManager::ShowInterstitial(const std::string& placement) {
  const AdInfo info(placement);
  Raise(InterstitialLoaded, info);
  Raise(InterstitialShowing, info);
  Raise(InterstitialShowed, info);
  Raise(InterstitialHidden, info);
}

std::shared_ptr<RewardProcess> DummyAdManager::ShowRewarded(const std::string& placement) {
  auto process = std::make_shared<DummyRewardProcess>();
  const AdInfo info(placement);
  Raise(RewardedLoaded, info);
  Raise(RewardedShowing, info);
  Raise(RewardedShowed, info);
  Raise(RewardedHidden, info);
  Raise(RewardedReceived, info);
  return process;
}

void DummyAdManager::ShowRewarded(const std::string& placement,
                                  std::function<void()> receivedRewardCallback) {
  const AdInfo info(placement);
  Raise(RewardedLoaded, info);
  Raise(RewardedShowing, info);
  Raise(RewardedShowed, info);
  Raise(RewardedHidden, info);
  Raise(RewardedReceived, info);
  // The callback runs after the events, so RewardedReceived subscribers act before it; it may be
  // empty.
  if (receivedRewardCallback) receivedRewardCallback();
}
