#pragma once
// The creatures table ("Data/Creatures"): every creature of the normal and the event epochs.
// Each creature is one step of an evolution line; two equal creatures merge into the next one of
// their epoch (the epochs table holds the order).
#include <optional>
#include <string>
#include <vector>

#include "game/config/IdIndex.h"
#include "game/numbers/BigInt.h"

class JsonIn;

struct PlanetData;
struct VipData;

struct CreatureData {
  int id = 0;
  std::string creatureName;  // localization key
  // Step of the creature in its line: the exponent of its soft price and of its merge count.
  int creatureRank = 0;
  int basePriceHard = 0;
  std::string basicIncomeSoftStr;
  BigInt basicIncomeSoft;  // soft money per second on a planet with income factor 1
  bool isEvent = false;
  // The last creature of the whole evolution; set by EpochsData::Init.
  bool IsFinalForm = false;

  void ReadJson(const JsonIn& in);

  // Income per second on the player's current planet: base income x the planet's income factor,
  // x the VIP income bonus while the VIP status is active.
  BigInt GetSoftPerSecond(const PlanetData& currentPlanet, bool vipActive,
                          const VipData& vip) const;
};

struct CreaturesData {
  static constexpr const char* ResourcePath = "Data/Creatures";

  std::vector<CreatureData> creatures;
  // Creatures that count for a complete collection (not event creatures).
  int CollectionLength = 0;

  void ReadJson(const JsonIn& in);
  // Builds the id index; two creatures with one id are a ContentError.
  void Init();

  // The creature, or nullptr for an id that is not in the table.
  const CreatureData* Get(int id) const;
  CreatureData* GetMutable(int id);

 private:
  IdIndex<int> creaturesDic;
};
