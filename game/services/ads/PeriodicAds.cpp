/*
 * Cadence points call Trigger, which checks its gates and may ask the ad layer for an
 * interstitial. The ad layer answers through events: an opened interstitial restarts the interval,
 * and a received reward sets a pause. Both are kept as absolute game times in lastAdTime_ and
 * pauseUntil_, while DisableAdsForNSeconds is a countdown that Update runs down. Init supplies the
 * ad layer and should precede OnGameStarted, which otherwise sets only the starting pause.
 */
#include "game/services/ads/PeriodicAds.h"

#include <cmath>

#include "engine/io/Log.h"
#include "engine/time/Time.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/services/ads/AdManager.h"
#include "game/services/remote/RemoteSettingsManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

namespace {

// Rounds up, so 0.2 seconds left reads as 1 and not 0.
std::string Seconds(float s) {
  return std::to_string(static_cast<int>(std::ceil(s)));
}

}  // namespace

float PeriodicAds::Now() {
  return static_cast<float>(engine::Time::TimeSinceStart());
}

void PeriodicAds::Init(AdManager* ads) {
  // A repeated Init moves the subscription from the old ad layer to the new one.
  if (ads_) ads_->InterstitialShowed.Unsubscribe(this);
  ads_ = ads;
  if (ads_)
    ads_->InterstitialShowed.Subscribe(this, [this](const AdInfo& i) { OnInterstitialShowed(i); });
}

bool PeriodicAds::GameSceneActive() {
  if (IsGameScene) return IsGameScene();
  return Core::Loader != nullptr && Core::Loader->IsGameScene();
}

void PeriodicAds::OnEpochSelected() {
  // Without a scenes loader there is no game scene either (GameSceneActive).
  if (GameSceneActive() && Now() > kEpochSelectMinTime) Trigger();
}

void PeriodicAds::OnDestroy() {
  if (ads_) {
    ads_->InterstitialShowed.Unsubscribe(this);
    ads_->RewardedReceived.Unsubscribe(this);
  }
}

void PeriodicAds::Update() {
  if (DisableAdsForNSeconds > 0) DisableAdsForNSeconds -= engine::Time::DeltaTime();
}

void PeriodicAds::OnGameStarted() {
  pauseUntil_ = Now() + static_cast<float>(RemoteSettingsManager::RemoteConfigs().startTimeout);
  if (!ads_) return;
  // Dropping the earlier subscription first keeps a single one when the game starts more than
  // once.
  ads_->RewardedReceived.Unsubscribe(this);
  ads_->RewardedReceived.Subscribe(this, [this](const AdInfo&) {
    pauseUntil_ =
        Now() + static_cast<float>(RemoteSettingsManager::RemoteConfigs().rewardVideoTimeout);
  });
}

float PeriodicAds::Interval() const {
  const float now = Now();
  if (now < pauseUntil_) {
    engine::Log::Info("Periodic ads paused for " + Seconds(pauseUntil_ - now));
    return 0;
  }
  const RemoteConfigs& config = RemoteSettingsManager::RemoteConfigs();
  if (!StateServices::HasData()) return static_cast<float>(config.defaultTimeout);
  const std::vector<int>& collection = StateServices::Player().PlanetsSave.collection;
  // The last entry of the collection decides the interval; an empty collection falls back to
  // creature 1, and an unknown creature to the default timeout.
  const int lastId = collection.empty() ? 1 : collection.back();
  const CreatureData* creature = StateServices::Data().Creatures.Get(lastId);
  return static_cast<float>(creature ? config.GetTimeoutByCreature(creature->creatureRank)
                                     : config.defaultTimeout);
}

void PeriodicAds::Trigger() {
  if (!GameSceneActive() || DisableAdsForNSeconds > 0) return;
  const float t = Interval();
  // The pause value 0 ends here, and so does a configured timeout of 0, which turns interstitials
  // off for that rank.
  if (t < 1) {
    engine::Log::Info("Periodic ads paused");
    return;
  }
  const float now = Now();
  // With the last ad at 100, an interval of 90 and the time at 150, the log says 40. Before the
  // first ad lastAdTime_ is 0, so the interval counts from the start of game time.
  if (now < lastAdTime_ + t) {
    engine::Log::Info("Periodic ads timeout " + Seconds(lastAdTime_ + t - now));
    return;
  }
  engine::Log::Info("Periodic ads triggered");
  if (StateServices::HasData() && StateServices::Player().NoAds == 1) return;
  if (StateHooks::Get().CallVipActive()) return;
  if (!ads_ || !ads_->IsInterstitialReady()) {
    // Only triggers that passed the gates above are counted, so the number tells how often a due
    // interstitial was missing.
    ++notReadyCounter_;
    if (SendInstertialNotReady) SendInstertialNotReady(notReadyCounter_);
    return;
  }
  ads_->ShowInterstitial(kPlacement);
}

void PeriodicAds::OnInterstitialShowed(const AdInfo&) {
  // The time is taken when the ad opens and not when it is requested, so a failed show does not
  // use up the interval.
  lastAdTime_ = Now();
  if (StateServices::HasData()) {
    const PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
    if (planet && planet->IsEvent()) return;
  }
  const bool random = RemoteSettingsManager::RemoteConfigs().instertialRewardType == 0;
  // The reward kind is fixed when the ad opens, while the window hook is looked up when the wait
  // ends.
  StateHooks::Get().CallWaitBefore(0.5f, [random] {
    if (ShowInterstitialReward) ShowInterstitialReward(random);
  });
}
