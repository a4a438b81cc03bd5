#include "game/state/SaveRepair.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/io/Log.h"
#include "game/config/BoardRules.h"
#include "game/config/GameData.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"

namespace {

void Warn(const std::string& what) {
  engine::Log::Warning("Save: " + what);
}

// Drops from a loaded record what the configuration no longer has, so that the board never looks
// up an id that is not in the tables. Returns false when no normal planet is left to play on.
bool DropUnknownIds(PlayerData& record) {
  const GameData& data = StateServices::Data();
  ::PlanetsSave& planets = record.PlanetsSave;
  auto warn = Warn;

  std::erase_if(planets.planets, [&](const std::shared_ptr<PlanetSave>& p) {
    if (data.Planets.FindPlanet(p->planetId) != nullptr) return false;
    warn("dropped planet " + std::to_string(p->planetId) + ", which the planets table lacks");
    return true;
  });
  auto knownCreature = [&](int id) { return data.Creatures.Get(id) != nullptr; };
  auto dropUnknown = [&](std::vector<int>& list, const char* what, int planetId) {
    size_t before = list.size();
    std::erase_if(list, [&](int id) { return !knownCreature(id); });
    if (list.size() != before) {
      warn("dropped " + std::to_string(before - list.size()) + " unknown creature(s) from " + what +
           " of planet " + std::to_string(planetId));
    }
  };
  for (const auto& p : planets.planets) {
    dropUnknown(p->creatures, "the board", p->planetId);
    if (p->creaturesInBox) dropUnknown(*p->creaturesInBox, "the box", p->planetId);
    dropUnknown(p->collection, "the collection", p->planetId);
    size_t before = p->epochs.size();
    std::erase_if(p->epochs, [&](int id) { return data.Epochs.FindById(id) == nullptr; });
    if (p->epochs.size() != before) {
      warn("dropped unknown epoch(s) of planet " + std::to_string(p->planetId));
    }
    before = p->killableCreatures.size();
    std::erase_if(p->killableCreatures, [&](const KillableCreatureSave& k) {
      return data.KillableCreatures.Get(k.id) == nullptr;
    });
    if (p->killableCreatures.size() != before) {
      warn("dropped unknown killable creature(s) of planet " + std::to_string(p->planetId));
    }
  }
  size_t before = planets.collection.size();
  std::erase_if(planets.collection, [&](int id) { return !knownCreature(id); });
  if (planets.collection.size() != before) warn("dropped unknown creature(s) from the collection");

  auto playable = [](const PlanetSave* p) { return p != nullptr && !p->IsEvent(); };
  // Init turns an event planet into planet 1, so that is the planet the board would open.
  int opens = planets.currentPlanetId > 100 ? 1 : planets.currentPlanetId;
  if (playable(planets.GetPlanet(opens))) return true;
  for (const auto& p : planets.planets) {
    if (playable(p.get())) {
      warn("the current planet " + std::to_string(planets.currentPlanetId) +
           " cannot be played; starting on planet " + std::to_string(p->planetId));
      planets.currentPlanetId = p->planetId;
      return true;
    }
  }
  return false;
}

// Keeps on each planet's board no more than its epochs can hold; the box only names creatures of
// the board, so it follows.
void FitToBoard(PlayerData& record) {
  const GameData& data = StateServices::Data();
  constexpr int kRoom = BoardRules::kMaxEntitiesPerEpoch;
  for (const auto& p : record.PlanetsSave.planets) {
    std::map<int, int> used;  // entities per epoch
    const int bubbleEpoch = p->IsEvent() ? p->StartEpoch() : 1;
    size_t killablesBefore = p->killableCreatures.size();
    std::erase_if(p->killableCreatures,
                  [&](const KillableCreatureSave& k) { return ++used[k.epochId] > kRoom; });
    size_t creaturesBefore = p->creatures.size();
    std::erase_if(p->creatures, [&](int id) {
      const EpochData* e = data.Epochs.FindByCreatureId(id);
      int epochId = e ? e->id : 0;
      return ++used[epochId] > kRoom;
    });
    int bubbleRoom = std::max(0, kRoom - used[bubbleEpoch]);
    if (p->bubbles > bubbleRoom) {
      Warn("planet " + std::to_string(p->planetId) + " claimed " + std::to_string(p->bubbles) +
           " bubbles; its board has room for " + std::to_string(bubbleRoom));
      p->bubbles = bubbleRoom;
    }
    if (p->creatures.size() != creaturesBefore || p->killableCreatures.size() != killablesBefore) {
      Warn("planet " + std::to_string(p->planetId) + " held more than " + std::to_string(kRoom) +
           " entities in an epoch; kept " + std::to_string(p->creatures.size()) + " of " +
           std::to_string(creaturesBefore) + " creatures and " +
           std::to_string(p->killableCreatures.size()) + " of " + std::to_string(killablesBefore) +
           " killable creatures");
    }
    if (p->creaturesInBox) {
      // Each boxed id stands for one creature of that id on the board.
      std::map<int, int> onBoard;
      for (int id : p->creatures) ++onBoard[id];
      std::erase_if(*p->creaturesInBox, [&](int id) { return onBoard[id]-- <= 0; });
    }
  }
}

}  // namespace

namespace SaveRepair {

bool RepairLoadedRecord(PlayerData& record) {
  if (!DropUnknownIds(record)) return false;
  FitToBoard(record);
  return true;
}

}  // namespace SaveRepair
