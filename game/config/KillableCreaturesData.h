#pragma once
// The killable creatures table ("Data/KillableCreatures"): the monsters of the event planets,
// tapped until their hit points run out. Their strength grows by level; the level is the planet's
// `EnemiesLevel` upgrade.
#include <string>
#include <vector>

#include "game/config/IdIndex.h"
#include "game/numbers/BigInt.h"

class JsonIn;

struct KillableCreatureLevel {
  int level = 0;  // informative; lookups use the position in the list
  int maxHp = 0;
  std::string killRewardSoftStr;
  BigInt killRewardSoft;  // event money paid for a kill

  void ReadJson(const JsonIn& in);
};

struct KillableCreatureData {
  int id = 0;
  std::string creatureName;  // localization key
  std::vector<KillableCreatureLevel> levels;
  int baseSpawnTime = 0;  // kept in the table; the spawn period comes from the game event

  void ReadJson(const JsonIn& in);

  // The entry for `level` (1 = first), held between the first and the last entry. `level` is the
  // total value of the EnemiesLevel upgrade at the current planet's progress. A creature without
  // levels gives a zero level (the checker reports such a table).
  const KillableCreatureLevel& GetCurrentLevelInfo(int level) const;
};

struct KillableCreaturesData {
  static constexpr const char* ResourcePath = "Data/KillableCreatures";

  std::vector<KillableCreatureData> creatures;

  void ReadJson(const JsonIn& in);
  void Init();

  // The killable creature, or nullptr.
  const KillableCreatureData* Get(int id) const;

 private:
  IdIndex<int> creaturesDic;
};
