#pragma once
// The planets table ("Data/Planets"): the boards the player owns, each with its own price and
// income factors. Event planets (ids above 100) belong to a game event.
#include <string>
#include <vector>

#include "game/config/IdIndex.h"
#include "game/config/Price.h"
#include "game/numbers/BigInt.h"

class JsonIn;

struct GameEventData;
struct GameEventsData;

struct PlanetData {
  int id = 0;
  std::string planetName;  // localization key
  std::string priceFactorSoftStr;
  BigInt pricesFactorSoft;  // read from priceFactorSoftStr
  std::string incomeFactorSoftStr;
  BigInt incomeFactorSoft;
  float evolutionBaseSoft = 0;  // growth of the soft creature price by creature rank
  float purchasesBaseSoft = 0;  // growth of the soft creature price by purchases of it
  int creaturePriceIncreaseHard = 0;
  int tapIncomeMultiplayer = 0;
  bool isEvent = false;
  int eventId = 0;

  void ReadJson(const JsonIn& in);
};

struct PlanetsData {
  static constexpr const char* ResourcePath = "Data/Planets";

  std::string basicPlanetPriceSoftStr;
  BigInt basicPlanetPriceSoft;
  std::string basicCreaturePriceSoftStr;
  BigInt basicCreaturePriceSoft;
  std::vector<PlanetData> planets;

  void ReadJson(const JsonIn& in);
  void Init();

  // The planet; an id that is not in the table throws KeyNotFoundError.
  const PlanetData& GetPlanet(int id) const;
  // The planet, or nullptr.
  const PlanetData* FindPlanet(int id) const;

  // Price of unlocking `planet`: soft money, basicPlanetPriceSoft x its price factor.
  Price GetPrice(const PlanetData& planet) const;
  // The game event of an event planet (throws KeyNotFoundError when no event has it); nullptr
  // for a normal planet.
  static const GameEventData* GetEvent(const PlanetData& planet, const GameEventsData& events);

 private:
  IdIndex<int> planetsDic;
};
