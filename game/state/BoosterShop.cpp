/*
 * Sells boosters for money or grants them outright; both ways end in Grant, which adds the time
 * before it raises the event.
 */
#include "game/state/BoosterShop.h"

#include "game/config/GameData.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateAnalytics.h"
#include "game/state/StateServices.h"

bool BoosterShop::Buy(BoosterType type) {
  if (!StateServices::HasData()) return false;
  const AppStoreData& store = StateServices::Data().AppStore;
  const BoosterData* offer = nullptr;
  // With two offers for one type, the last one wins.
  for (const BoosterData& b : store.boosters)
    if (b.boosterType == type) offer = &b;
  if (offer == nullptr) return false;
  // Payment comes first: a refused spend leaves before the analytics event and the grant.
  if (!StateServices::Player().SpendMoney(offer->price, GameCategory::booster, GameScreen::boosters,
                                          EnumName(type)))
    return false;
  StateAnalytics::Get().SendBoosterEvent(type);
  Grant(type, offer->durationSeconds);
  return true;
}

void BoosterShop::Grant(BoosterType type, int64_t seconds) {
  StateServices::Boosters().AddBoosterTime(type, seconds);
  OnGranted().TryRaise(type);
}

Event<BoosterType>& BoosterShop::OnGranted() {
  // Created at the first call and shared by all subscribers.
  static Event<BoosterType> granted{"BoosterShop.OnGranted"};
  return granted;
}
