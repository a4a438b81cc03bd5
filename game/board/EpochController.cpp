/*
 * Keeps the population of one epoch and mirrors its changes into the player's save. Adding checks
 * the room if asked, creates a controller with a removal callback into this epoch, lists it and
 * then writes the save. Removal comes back through that callback, which takes the controller off
 * the list, tells the owner and writes the save. The Rebuilding test guards the save writes,
 * because entities restored from the save would otherwise be recorded twice.
 */
#include "game/board/EpochController.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "game/board/BoardContext.h"
#include "game/board/CreatureController.h"
#include "game/board/KillableCreatureController.h"
#include "game/config/GameData.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"

void EpochController::Init(int id, Owner owner) {
  epochId = id;
  owner_ = std::move(owner);
  epochData = board::Data().Epochs.FindById(id);
  // The lists are emptied directly, without the removal callbacks, so neither the save nor the
  // owner hears of it.
  bubblesNumber = 0;
  creatures.clear();
  killableCreatures.clear();
}

void EpochController::ClearAll() {
  while (bubblesNumber > 0) DespawnBubble();
  while (!creatures.empty()) {
    // This shared pointer keeps the controller alive while its own removal erases it from the
    // list.
    auto last = creatures.back();
    last->RemoveCreature();
    // A controller whose removal did not take it out (it was moved elsewhere) must not hang the
    // loop.
    if (!creatures.empty() && creatures.back() == last) creatures.pop_back();
  }
  while (!killableCreatures.empty()) {
    auto last = killableCreatures.back();
    last->RemoveCreature(true);
    if (!killableCreatures.empty() && killableCreatures.back() == last)
      killableCreatures.pop_back();
  }
}

bool EpochController::Rebuilding() const {
  // An epoch without an owner callback counts as not rebuilding and writes to the save.
  return owner_.rebuilding && owner_.rebuilding();
}

int EpochController::EntitiesCount() const {
  return static_cast<int>(killableCreatures.size() + creatures.size()) + bubblesNumber;
}

bool EpochController::EnoughSpaceForSpawn() const {
  return EntitiesCount() < MAX_CREATURES;
}

bool EpochController::SpawnBubble() {
  if (!EnoughSpaceForSpawn()) return false;
  ++bubblesNumber;
  if (!Rebuilding()) board::Player().PlanetsSave.AddBubble();
  return true;
}

void EpochController::DespawnBubble() {
  // With no bubble left the call does nothing, so the count cannot go below zero and the save is
  // not told of a bubble that was not there.
  if (bubblesNumber <= 0) return;
  --bubblesNumber;
  if (!Rebuilding()) board::Player().PlanetsSave.RemoveBubble();
}

// Income per second before boosters, which EpochsController applies to the total. Without a
// current planet it is zero, and a creature missing from the table adds nothing.
BigInt EpochController::GetMoneySoftSpeed() const {
  BigInt sum;
  const PlanetData* planet = board::CurrentPlanetData();
  if (!planet) return sum;
  bool vip = board::VipActive();
  const VipData& vipData = board::Data().AppStore.vip;
  for (const auto& c : creatures)
    if (c->creatureData) sum += c->creatureData->GetSoftPerSecond(*planet, vip, vipData);
  return sum;
}

std::shared_ptr<CreatureController> EpochController::AddCreature(int creatureId,
                                                                 bool checkForEnoughSpace) {
  // With the check off the epoch may go over its limit, as when a bubble turns into a creature.
  if (checkForEnoughSpace && !EnoughSpaceForSpawn()) return nullptr;
  auto creature = std::make_shared<CreatureController>();
  // The callback holds a plain pointer to this epoch, so the epoch must stay at the same address
  // for as long as its creatures can be removed.
  creature->Init(creatureId, this, [this](CreatureController& c) { RemoveCreature(&c); });
  if (!creature->creatureData)
    engine::Log::Warning("[Board] creature " + std::to_string(creatureId) +
                         " is not in the creatures table");
  creatures.push_back(creature);
  if (!Rebuilding())
    if (PlanetSave* planet = board::CurrentPlanet()) planet->AddCreature(creatureId, false);
  return creature;
}

std::shared_ptr<KillableCreatureController> EpochController::AddKillableCreature(
    const std::string& guid, int creatureId, int killableEpochId, bool checkForEnoughSpace,
    bool carnageMode) {
  if (checkForEnoughSpace && !EnoughSpaceForSpawn()) return nullptr;
  // During a rebuild the given guid is kept, since it already names a saved record. Otherwise the
  // save creates the record and its new guid replaces the given one, so that a later removal finds
  // it.
  std::string id = guid;
  if (!Rebuilding()) {
    const KillableCreatureData* data = board::Data().KillableCreatures.Get(creatureId);
    int maxHp = 0;
    // Full health depends on the current enemies level. A creature missing from the table is saved
    // with 0.
    if (data) maxHp = data->GetCurrentLevelInfo(board::EnemiesLevel()).maxHp;
    if (PlanetSave* planet = board::CurrentPlanet())
      id = planet->AddKillableCreature(creatureId, killableEpochId, maxHp, carnageMode);
  }
  auto creature = std::make_shared<KillableCreatureController>();
  creature->Init(id, creatureId, carnageMode, this,
                 [this](KillableCreatureController& c, bool cleaning) {
                   RemoveKillableCreature(&c, c.guid, cleaning);
                 });
  killableCreatures.push_back(creature);
  return creature;
}

void EpochController::RemoveCreature(CreatureController* creature) {
  auto it = std::find_if(creatures.begin(), creatures.end(),
                         [creature](const auto& c) { return c.get() == creature; });
  // A creature that is no longer listed is ignored, so a repeated removal does not take a second
  // equal creature out of the save.
  if (it == creatures.end()) return;
  // The id is copied first because erasing may drop the last reference to the controller.
  int id = creature->creatureId;
  creatures.erase(it);
  // The owner recomputes the income from the list, so this must come after the erase or the
  // creature would still be counted.
  if (owner_.creatureRemoved) owner_.creatureRemoved();
  if (!Rebuilding()) board::Player().PlanetsSave.RemoveCreature(id);
}

void EpochController::RemoveKillableCreature(KillableCreatureController* creature,
                                             const std::string& creatureGuid, bool isCleaning) {
  auto it = std::find_if(killableCreatures.begin(), killableCreatures.end(),
                         [creature](const auto& c) { return c.get() == creature; });
  if (it == killableCreatures.end()) return;
  // The owner is told before the erase, while the controller is still sure to exist, because it
  // works out the reward from it. Clearing the board skips this and pays nothing.
  if (!isCleaning && owner_.killableKilled) owner_.killableKilled(*creature);
  killableCreatures.erase(it);
  if (!Rebuilding()) board::Player().PlanetsSave.RemoveKillableCreature(creatureGuid);
}
