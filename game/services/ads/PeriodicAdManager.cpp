/*
 * Subscribes to the close events of both ad kinds, and each close restarts the clock that Trigger
 * checks. Initialize must come first, since Trigger does nothing without the ad layer and the
 * analytics.
 */
#include "game/services/ads/PeriodicAdManager.h"

#include <limits>

#include "engine/time/Time.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/ILTVAnalytics.h"

namespace {
float Now() {
  return static_cast<float>(engine::Time::UnscaledTimeSinceStart());
}
}  // namespace

PeriodicAdManager::~PeriodicAdManager() {
  if (!ads_) return;
  ads_->InterstitialHidden.Unsubscribe(this);
  ads_->RewardedHidden.Unsubscribe(this);
}

void PeriodicAdManager::Initialize(PeriodicAdConfig config, AdManager& adManager,
                                   ILTVAnalytics& analytics) {
  Config = config;
  ads_ = &adManager;
  analytics_ = &analytics;
  ads_->InterstitialHidden.Subscribe(
      this, [this](const AdInfo& i) { InterstitialHiddenEventHandler(i); });
  ads_->RewardedHidden.Subscribe(this, [this](const AdInfo& i) { RewardedHiddenEventHandler(i); });
}

float PeriodicAdManager::TimeSinceLastAd() const {
  // Zero marks that no ad has closed yet.
  if (lastAdTime_ == 0) return std::numeric_limits<float>::max();
  return Now() - lastAdTime_;
}

void PeriodicAdManager::Trigger(const std::string& placement, bool force) {
  if (!ads_ || !analytics_) return;
  // With a last close at 100 and an interval of 60, this passes once the clock is beyond 160.
  // Forcing skips the interval but not the readiness check below.
  if (!force && !(Now() > lastAdTime_ + Config.Interval)) return;
  const bool ready = ads_->IsInterstitialReady();
  // Availability is reported before the show, and also when nothing is ready.
  analytics_->SendVideoAdsAvailable(AdsType::interstitial, placement, ready, false);
  if (ready) ads_->ShowInterstitial(placement);
}

void PeriodicAdManager::ResetTime() {
  lastAdTime_ = Now();
}

void PeriodicAdManager::RewardedHiddenEventHandler(const AdInfo&) {
  ResetTime();
}

void PeriodicAdManager::InterstitialHiddenEventHandler(const AdInfo&) {
  ResetTime();
}
