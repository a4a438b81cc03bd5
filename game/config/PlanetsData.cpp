/*
 * Loads the planets and the two base prices, then answers lookups, unlock prices and event
 * queries. ReadJson comes first and Init second, because the lookups go through the index Init
 * builds over the loaded list. Prices and events are worked out on request and not stored.
 */
#include "game/config/PlanetsData.h"

#include "game/config/GameEventsData.h"
#include "game/config/JsonIn.h"

void PlanetData::ReadJson(const JsonIn& in) {
  in.Get("id", id);
  in.Get("planetName", planetName);
  in.GetBig("priceFactorSoftStr", priceFactorSoftStr, pricesFactorSoft, true);
  in.GetBig("incomeFactorSoftStr", incomeFactorSoftStr, incomeFactorSoft, true);
  in.Get("evolutionBaseSoft", evolutionBaseSoft);
  in.Get("purchasesBaseSoft", purchasesBaseSoft);
  in.Get("creaturePriceIncreaseHard", creaturePriceIncreaseHard);
  in.Get("tapIncomeMultiplayer", tapIncomeMultiplayer);
  in.Get("isEvent", isEvent);
  in.Get("eventId", eventId);
}

void PlanetsData::ReadJson(const JsonIn& in) {
  in.GetBig("basicPlanetPriceSoftStr", basicPlanetPriceSoftStr, basicPlanetPriceSoft, true);
  in.GetBig("basicCreaturePriceSoftStr", basicCreaturePriceSoftStr, basicCreaturePriceSoft, true);
  in.GetList("planets", planets, [](const JsonIn& p, PlanetData& d) { d.ReadJson(p); });
}

void PlanetsData::Init() {
  planetsDic.Build(planets, &PlanetData::id, ResourcePath, "planets", "id");
}

const PlanetData* PlanetsData::FindPlanet(int id) const {
  return planetsDic.Find(planets, id);
}

// For callers that cannot go on without the planet; FindPlanet suits ids that may be unknown.
const PlanetData& PlanetsData::GetPlanet(int id) const {
  const PlanetData* p = FindPlanet(id);
  if (!p) {
    throw KeyNotFoundError(std::string(ResourcePath) + ": no planet with id " + std::to_string(id));
  }
  return *p;
}

Price PlanetsData::GetPrice(const PlanetData& planet) const {
  // A base price of 100 and a factor of 25 give 2500. The Price constructor fills the text form as
  // well.
  return Price(MoneyType::Soft, basicPlanetPriceSoft * planet.pricesFactorSoft);
}

const GameEventData* PlanetsData::GetEvent(const PlanetData& planet, const GameEventsData& events) {
  if (!planet.isEvent) return nullptr;
  // The event is looked up by the planet's own id, not by its eventId field.
  return &events.GetByPlanetId(planet.id);
}
