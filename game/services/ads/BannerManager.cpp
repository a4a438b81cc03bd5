/*
 * Tick runs every frame and compares the wanted state with bannerShown_, so ShowBanner is called
 * when the two differ and not on each frame. Condition gives the part of the decision that depends
 * on the saved player, and is false while there is no player data. Nothing happens until Activate
 * has been called.
 */
#include "game/services/ads/BannerManager.h"

#include <algorithm>

#include "game/core/Core.h"
#include "game/services/ads/AdManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

bool BannerManager::Condition() const {
  if (!StateServices::HasData()) return false;
  const PlayerData& player = StateServices::Player();
  const PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  if (!planet || std::find(planets.begin(), planets.end(), planet->planetId) == planets.end())
    return false;
  const auto& collection = player.PlanetsSave.collection;
  return std::find(collection.begin(), collection.end(), startMonster) != collection.end();
}

void BannerManager::Tick() {
  if (!active) return;
  // Core::Ads is fetched on the first tick that needs it, so activation may come before the ad
  // layer exists.
  if (!ads_) ads_ = Core::Ads;
  if (!ads_) return;
  const bool noAds = StateServices::HasData() && StateServices::Player().NoAds == 1;
  if (noAds || StateHooks::Get().CallVipActive()) {
    ads_->ShowBanner(false);
    active = false;
    return;
  }
  const bool busy = IsSomethingShowing && IsSomethingShowing();
  const bool condition = Condition();
  if (bannerShown_ && (busy || !condition)) {
    ads_->ShowBanner(false);
    bannerShown_ = false;
  }
  if (!bannerShown_ && !busy && condition) {
    ads_->ShowBanner(true);
    bannerShown_ = true;
  }
}
