/*
 * Reads the epochs table, indexes it and answers lookups by id, creature, level and chain.
 * ReadJson fills the records and Init must follow, since lookups go through the indexes it builds
 * and backward chains through the PrevEpochId links it sets. The indexes hold positions in
 * `epochs`, so they survive a move of the whole table but not a reordering of the list.
 */
#include "game/config/EpochsData.h"

#include <algorithm>
#include <unordered_set>

#include "game/config/CreaturesData.h"
#include "game/config/JsonIn.h"

void EpochData::ReadJson(const JsonIn& in) {
  in.Get("id", id);
  in.Get("epochName", epochName);
  in.Get("nextEpochs", nextEpochs);
  in.Get("creatures", creatures);
  in.Get("epochLevel", epochLevel);
  in.Get("isEvent", isEvent);
  in.Get("PrevEpochId", PrevEpochId);
}

void EpochsData::ReadJson(const JsonIn& in) {
  in.GetList("epochs", epochs, [](const JsonIn& e, EpochData& d) { d.ReadJson(e); });
}

void EpochsData::Init(CreaturesData& creatures) {
  epochById.Build(epochs, &EpochData::id, ResourcePath, "epochs", "id");
  epochByCreature.clear();
  epochsByLevel.clear();
  for (size_t i = 0; i < epochs.size(); ++i) {
    EpochData& epoch = epochs[i];
    std::string at = JsonIn::IndexPath("epochs", i);
    epochsByLevel[epoch.epochLevel].push_back(i);
    for (size_t c = 0; c < epoch.creatures.size(); ++c) {
      // emplace keeps the earlier entry, so on a repeat `cit` still gives the epoch that listed
      // the creature first. A creature in epochs[0] that is also the second creature of epochs[2]
      // fails at epochs[2].creatures[1].
      auto [cit, cadded] = epochByCreature.emplace(epoch.creatures[c], i);
      if (!cadded) {
        JsonIn::Fail(ResourcePath, JsonIn::IndexPath(at + ".creatures", c),
                     "creature " + std::to_string(epoch.creatures[c]) + " is already in epoch " +
                         std::to_string(epochs[cit->second].id));
      }
    }
    if (!epoch.isEvent && epoch.nextEpochs.empty() && !epoch.creatures.empty()) {
      if (CreatureData* finalForm = creatures.GetMutable(epoch.creatures[0])) {
        finalForm->IsFinalForm = true;
      }
    }
  }
  // Needs a second pass: a parent may stand after its child in the table, so epochsByLevel must be
  // complete before links are sought.
  for (size_t i = 0; i < epochs.size(); ++i) {
    EpochData& epoch = epochs[i];
    if (epoch.epochLevel == 1) continue;
    auto above = epochsByLevel.find(epoch.epochLevel - 1);
    if (above == epochsByLevel.end()) {
      JsonIn::Fail(ResourcePath, JsonIn::IndexPath("epochs", i) + ".epochLevel",
                   "no epoch has level " + std::to_string(epoch.epochLevel - 1));
    }
    // The first parent in table order wins: if epochs 2 and 3, in that order, both list epoch 4,
    // its PrevEpochId becomes 2. If none lists it, the value read from JSON stays and nothing
    // fails.
    for (size_t j : above->second) {
      const std::vector<int>& next = epochs[j].nextEpochs;
      if (std::find(next.begin(), next.end(), epoch.id) != next.end()) {
        epoch.PrevEpochId = epochs[j].id;
        break;
      }
    }
  }
}

const EpochData* EpochsData::FindById(int id) const {
  return epochById.Find(epochs, id);
}

const EpochData* EpochsData::FindByCreatureId(int creatureId) const {
  auto it = epochByCreature.find(creatureId);
  return it == epochByCreature.end() ? nullptr : &epochs[it->second];
}

const EpochData& EpochsData::GetById(int id) const {
  const EpochData* e = FindById(id);
  if (!e)
    throw KeyNotFoundError(std::string(ResourcePath) + ": no epoch with id " + std::to_string(id));
  return *e;
}

const EpochData& EpochsData::GetByCreatureId(int creatureId) const {
  const EpochData* e = FindByCreatureId(creatureId);
  if (!e) {
    throw KeyNotFoundError(std::string(ResourcePath) + ": creature " + std::to_string(creatureId) +
                           " is in no epoch");
  }
  return *e;
}

std::vector<const EpochData*> EpochsData::GetByLevel(int level) const {
  std::vector<const EpochData*> result;
  auto it = epochsByLevel.find(level);
  if (it != epochsByLevel.end()) {
    for (size_t i : it->second) result.push_back(&epochs[i]);
  }
  return result;
}

// With links 1 to 2 to 3 and a start at 2, the forward walk gives {2, 3}, the backward walk {1},
// and the result is {1, 2, 3}. An id on the way that is not in the table throws KeyNotFoundError.
std::vector<int> EpochsData::GetEpochsList(int withEpochId) const {
  std::vector<int> chain{withEpochId};
  std::unordered_set<int> seen{withEpochId};
  const EpochData* epoch = &GetById(withEpochId);
  while (!epoch->nextEpochs.empty()) {
    int next = epoch->nextEpochs[0];
    if (!seen.insert(next).second) break;
    chain.push_back(next);
    epoch = &GetById(next);
  }
  std::vector<int> before;
  int prev = GetById(withEpochId).PrevEpochId;
  // Shares `seen` with the forward walk, so no epoch enters the list twice, even when the links
  // form a ring.
  while (prev != 0 && seen.insert(prev).second) {
    before.push_back(prev);
    prev = GetById(prev).PrevEpochId;
  }
  // `before` was gathered nearest first, hence the reversed insertion.
  chain.insert(chain.begin(), before.rbegin(), before.rend());
  return chain;
}
