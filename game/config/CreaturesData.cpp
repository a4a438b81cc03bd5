#include "game/config/CreaturesData.h"

#include "game/config/AppStoreData.h"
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
  BigInt income = basicIncomeSoft * currentPlanet.incomeFactorSoft;
  if (vipActive) income = income * BigInt(vip.softMoneyIncomeBonus);
  return income;
}

void CreaturesData::ReadJson(const JsonIn& in) {
  in.GetList("creatures", creatures, [](const JsonIn& c, CreatureData& d) { d.ReadJson(c); });
  CollectionLength = 0;
  for (const CreatureData& c : creatures) {
    if (!c.isEvent) ++CollectionLength;
  }
}

void CreaturesData::Init() {
  creaturesDic.clear();
  for (size_t i = 0; i < creatures.size(); ++i) {
    auto [it, added] = creaturesDic.emplace(creatures[i].id, i);
    if (!added) {
      JsonIn::Fail(ResourcePath, JsonIn::IndexPath("creatures", i) + ".id",
                   "duplicate id " + std::to_string(creatures[i].id) + " (also at " +
                       JsonIn::IndexPath("creatures", it->second) + ")");
    }
  }
}

const CreatureData* CreaturesData::Get(int id) const {
  auto it = creaturesDic.find(id);
  return it == creaturesDic.end() ? nullptr : &creatures[it->second];
}

CreatureData* CreaturesData::GetMutable(int id) {
  auto it = creaturesDic.find(id);
  return it == creaturesDic.end() ? nullptr : &creatures[it->second];
}
