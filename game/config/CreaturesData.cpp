/*
 * Reads the creatures from JSON, counts the non-event ones and finds them by id through an index.
 * ReadJson must run before Init, because the index is built from the filled list and both lookups
 * go through it.
 */
#include "game/config/CreaturesData.h"

#include "game/config/AppStoreData.h"
#include "game/config/JsonIn.h"
#include "game/config/PlanetsData.h"

void CreatureData::ReadJson(const JsonIn& in) {
  in.Get("id", id);
  in.Get("creatureName", creatureName);
  in.Get("creatureRank", creatureRank);
  in.Get("basePriceHard", basePriceHard);
  in.GetBig("basicIncomeSoftStr", basicIncomeSoftStr, basicIncomeSoft, true);
  in.Get("isEvent", isEvent);
  in.Get("IsFinalForm", IsFinalForm);
}

BigInt CreatureData::GetSoftPerSecond(const PlanetData& currentPlanet, bool vipActive,
                                      const VipData& vip) const {
  // Base 5 on a planet with factor 3 gives 15; a VIP bonus of 2 makes it 30.
  BigInt income = basicIncomeSoft * currentPlanet.incomeFactorSoft;
  if (vipActive) income = income * BigInt(vip.softMoneyIncomeBonus);
  return income;
}

void CreaturesData::ReadJson(const JsonIn& in) {
  in.GetList("creatures", creatures, [](const JsonIn& c, CreatureData& d) { d.ReadJson(c); });
  // Reset first, so that reading again does not add to the old count.
  CollectionLength = 0;
  for (const CreatureData& c : creatures) {
    if (!c.isEvent) ++CollectionLength;
  }
}

void CreaturesData::Init() {
  creaturesDic.Build(creatures, &CreatureData::id, ResourcePath, "creatures", "id");
}

const CreatureData* CreaturesData::Get(int id) const {
  return creaturesDic.Find(creatures, id);
}

CreatureData* CreaturesData::GetMutable(int id) {
  return creaturesDic.Find(creatures, id);
}
