/*
 * Turns ad events into calls on the analytics object. Initialize hooks lambdas onto the ad manager
 * with this adapter as their key, and Unsubscribe removes them by the same key, both for a new
 * Initialize and in the destructor. The rewarded handlers share watchSent_, which the showing and
 * showed events clear and the first click, reward or close sets.
 */
#include "game/services/ads/AdAnalyticsAdapter.h"

#include "game/services/ads/AdManager.h"
#include "game/services/analytics/ILTVAnalytics.h"

AdAnalyticsAdapter::~AdAnalyticsAdapter() {
  Unsubscribe();
}

void AdAnalyticsAdapter::Unsubscribe() {
  // Null means nothing is subscribed: before Initialize, or after an earlier Unsubscribe.
  // Otherwise the ad manager must still be alive here.
  if (!ads_) return;
  ads_->InterstitialShowing.Unsubscribe(this);
  ads_->InterstitialShowed.Unsubscribe(this);
  ads_->InterstitialFailedToShow.Unsubscribe(this);
  ads_->RewardedShowing.Unsubscribe(this);
  ads_->RewardedShowed.Unsubscribe(this);
  ads_->RewardedFailedToShow.Unsubscribe(this);
  ads_->RewardedClicked.Unsubscribe(this);
  ads_->RewardedReceived.Unsubscribe(this);
  ads_->RewardedHidden.Unsubscribe(this);
  ads_ = nullptr;
}

void AdAnalyticsAdapter::Initialize(AdManager& adManager, ILTVAnalytics& analytics) {
  // A repeated Initialize drops the old handlers first, so none stay behind on a previous manager.
  Unsubscribe();
  ads_ = &adManager;
  analytics_ = &analytics;
  AdManager& ads = adManager;
  ads.InterstitialShowing.Subscribe(this, [this](const AdInfo& info) {
    analytics_->SendVideoAdsAvailable(AdsType::interstitial, info.placement,
                                      ads_->IsInterstitialReady(), false);
  });
  ads.InterstitialShowed.Subscribe(this, [this](const AdInfo& info) {
    analytics_->SendVideoAdsStarted(AdsType::interstitial, info.placement, true);
    analytics_->SendVideoAdsWatch(AdsType::interstitial, info.placement, AdsResult::watched);
  });
  ads.InterstitialFailedToShow.Subscribe(this, [this](const AdErrorInfo& error) {
    analytics_->SendVideoAdsStarted(AdsType::interstitial, error.placement(), false);
  });
  ads.RewardedShowing.Subscribe(this, [this](const AdInfo&) { watchSent_ = false; });
  ads.RewardedShowed.Subscribe(this, [this](const AdInfo& info) {
    analytics_->SendVideoAdsStarted(AdsType::rewarded, info.placement, true);
    watchSent_ = false;
  });
  ads.RewardedFailedToShow.Subscribe(this, [this](const AdErrorInfo& error) {
    analytics_->SendVideoAdsStarted(AdsType::rewarded, error.placement(), false);
  });
  // Makes one handler per result. A click followed by the reward and the close sends only clicked,
  // since the later two find watchSent_ already true.
  auto watch = [this](AdsResult result) {
    return [this, result](const AdInfo& info) {
      if (!watchSent_) analytics_->SendVideoAdsWatch(AdsType::rewarded, info.placement, result);
      watchSent_ = true;
    };
  };
  ads.RewardedClicked.Subscribe(this, watch(AdsResult::clicked));
  ads.RewardedReceived.Subscribe(this, watch(AdsResult::watched));
  ads.RewardedHidden.Subscribe(this, watch(AdsResult::canceled));
}
