/*
 * Loads the creatures with their level lists, indexes them by id and picks the entry for a level.
 * ReadJson must run before Init, which builds the index that Get searches.
 */
#include "game/config/KillableCreaturesData.h"

#include "game/config/JsonIn.h"

#include <algorithm>

void KillableCreatureLevel::ReadJson(const JsonIn& in) {
  in.Get("level", level);
  in.Get("maxHp", maxHp);
  in.GetBig("killRewardSoftStr", killRewardSoftStr, killRewardSoft, true);
}

void KillableCreatureData::ReadJson(const JsonIn& in) {
  in.Get("id", id);
  in.Get("creatureName", creatureName);
  in.GetList("levels", levels, [](const JsonIn& l, KillableCreatureLevel& d) { d.ReadJson(l); });
  in.Get("baseSpawnTime", baseSpawnTime);
}

const KillableCreatureLevel& KillableCreatureData::GetCurrentLevelInfo(int level) const {
  // Static, so the returned reference stays valid after the call.
  static const KillableCreatureLevel none;
  if (levels.empty()) return none;
  // With five entries, level 0 gives index 0 and level 9 gives index 4. The empty case must return
  // earlier, since clamp needs a lower bound no greater than the upper.
  int index = std::clamp(level - 1, 0, static_cast<int>(levels.size()) - 1);
  return levels[static_cast<size_t>(index)];
}

void KillableCreaturesData::ReadJson(const JsonIn& in) {
  in.GetList("creatures", creatures,
             [](const JsonIn& c, KillableCreatureData& d) { d.ReadJson(c); });
}

void KillableCreaturesData::Init() {
  creaturesDic.Build(creatures, &KillableCreatureData::id, ResourcePath, "creatures", "id");
}

const KillableCreatureData* KillableCreaturesData::Get(int id) const {
  return creaturesDic.Find(creatures, id);
}
