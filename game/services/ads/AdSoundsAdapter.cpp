/*
 * Mutes the given sound through handlers on the ad manager's events: both showing events mute, and
 * both hidden and both failed-to-show events unmute.
 */
#include "game/services/ads/AdSoundsAdapter.h"

#include "game/services/ads/AdManager.h"
#include "game/services/ads/IMutable.h"

AdSoundsAdapter::AdSoundsAdapter(AdManager& ads, IMutable& sound) : ads_(ads), sound_(sound) {
  auto mute = [this](const AdInfo&) { sound_.Mute(); };
  auto unmute = [this](const AdInfo&) { sound_.Unmute(); };
  // The failure events carry AdErrorInfo, so they need a handler of their own.
  auto unmuteOnError = [this](const AdErrorInfo&) { sound_.Unmute(); };
  ads_.InterstitialShowing.Subscribe(this, mute);
  ads_.RewardedShowing.Subscribe(this, mute);
  ads_.InterstitialHidden.Subscribe(this, unmute);
  ads_.RewardedHidden.Subscribe(this, unmute);
  ads_.InterstitialFailedToShow.Subscribe(this, unmuteOnError);
  ads_.RewardedFailedToShow.Subscribe(this, unmuteOnError);
}

// The handlers capture this, so they must be gone before the adapter is; the ad manager has to
// outlive it.
AdSoundsAdapter::~AdSoundsAdapter() {
  ads_.InterstitialShowing.Unsubscribe(this);
  ads_.RewardedShowing.Unsubscribe(this);
  ads_.InterstitialHidden.Unsubscribe(this);
  ads_.RewardedHidden.Unsubscribe(this);
  ads_.InterstitialFailedToShow.Unsubscribe(this);
  ads_.RewardedFailedToShow.Unsubscribe(this);
}
