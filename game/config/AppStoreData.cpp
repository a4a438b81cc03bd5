/*
 * Fills the shop structs from JSON and answers lookups on them. AppStoreData::ReadJson hands each
 * nested object to the ReadJson of its own struct; after that Init must run before GetBooster,
 * which searches through the index built there. Products need no such step, since they are scanned
 * in place.
 */
#include "game/config/AppStoreData.h"

#include "game/config/JsonIn.h"

void InGameProduct::ReadJson(const JsonIn& in) {
  in.GetList("rewards", rewards, [](const JsonIn& r, Reward& d) { d.ReadJson(r); });
  in.Get("id", id);
  in.GetObject("price", price, [](const JsonIn& p, Price& d) { d.ReadJson(p); });
}

void BoosterData::ReadJson(const JsonIn& in) {
  in.Get("boosterType", boosterType);
  in.GetObject("price", price, [](const JsonIn& p, Price& d) { d.ReadJson(p); });
  in.Get("durationSeconds", durationSeconds);
}

void VipData::ReadJson(const JsonIn& in) {
  in.Get("softMoneyIncomeBonus", softMoneyIncomeBonus);
  in.Get("hardMoneyDailyBonus", hardMoneyDailyBonus);
  in.Get("hardMoneyBonus", hardMoneyBonus);
}

void AppStoreData::ReadJson(const JsonIn& in) {
  in.GetList("inGameProducts", inGameProducts,
             [](const JsonIn& p, InGameProduct& d) { d.ReadJson(p); });
  in.GetObject("hardAdsBonusReward", hardAdsBonusReward,
               [](const JsonIn& r, Reward& d) { d.ReadJson(r); });
  in.GetList("boosters", boosters, [](const JsonIn& b, BoosterData& d) { d.ReadJson(b); });
  in.GetObject("vip", vip, [](const JsonIn& v, VipData& d) { d.ReadJson(v); });
}

void AppStoreData::Init() {
  boostersByType.Build(boosters, &BoosterData::boosterType, ResourcePath, "boosters", "boosterType",
                       "booster type");
}

const BoosterData& AppStoreData::GetBooster(BoosterType type) const {
  const BoosterData* booster = boostersByType.Find(boosters, type);
  if (!booster) {
    // A missing offer throws while an unknown product id gives nullptr, so it is the callers of
    // GetInGameProductById who have a result to test.
    throw KeyNotFoundError(std::string(ResourcePath) + ": no booster of type " + EnumName(type));
  }
  return *booster;
}

const InGameProduct* AppStoreData::GetInGameProductById(const std::string& id) const {
  // Products that share an id hide behind the earliest one: with ids a, b, a the third is not
  // found.
  for (const InGameProduct& p : inGameProducts) {
    if (p.id == id) return &p;
  }
  return nullptr;
}
