/*
 * Copies the gameplay constants from JSON into plain integers, with no range checks and no index
 * step, so the values can be used as soon as ReadJson returns.
 */
#include "game/config/GameplayData.h"

#include "game/config/JsonIn.h"

void GameplayData::ReadJson(const JsonIn& in) {
  in.Get("creaturePurchaseDistance", creaturePurchaseDistance);
  in.Get("adsCreaturePurchasesPerSession", adsCreaturePurchasesPerSession);
  in.Get("boostersCreatureLock", boostersCreatureLock);
  in.Get("mapCreatureLock", mapCreatureLock);
  in.Get("incomeX2Seconds", incomeX2Seconds);
  in.Get("incomeX4Seconds", incomeX4Seconds);
  in.Get("SocialsBonusActiveFromCreature", SocialsBonusActiveFromCreature);
  in.Get("spinsOfferBonus1", spinsOfferBonus1);
  in.Get("spinsOfferBonus2", spinsOfferBonus2);
}
