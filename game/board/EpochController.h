#pragma once
// EpochController: the part of the board model that belongs to one epoch: its creatures, its
// killable creatures and the bubbles waiting in it. An epoch holds at most MAX_CREATURES of them
// together. Every add and remove is written through to the current planet's save, except while
// the board is being rebuilt from that save (EpochsController::Prespawn). The epoch tells the
// board model above it what changed through its Owner, so it does not know that class.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/config/BoardRules.h"
#include "game/numbers/BigInt.h"

struct EpochData;
class CreatureController;
class KillableCreatureController;

class EpochController {
 public:
  static constexpr int MAX_CREATURES = BoardRules::kMaxEntitiesPerEpoch;

  // What the epoch asks and tells the board model it belongs to; every part may be empty.
  struct Owner {
    // The board is being rebuilt from the save: nothing is written back.
    std::function<bool()> rebuilding;
    // A creature left: the board's income changed.
    std::function<void()> creatureRemoved;
    // A killable creature was beaten (not cleared away): its reward is due.
    std::function<void(KillableCreatureController&)> killableKilled;
  };

  int epochId = 0;
  const EpochData* epochData = nullptr;
  int bubblesNumber = 0;
  std::vector<std::shared_ptr<CreatureController>> creatures;
  std::vector<std::shared_ptr<KillableCreatureController>> killableCreatures;

  void Init(int epochId, Owner owner = {});
  void ClearAll();

  // Creatures, killable creatures and bubbles together leave room for one more.
  bool EnoughSpaceForSpawn() const;
  int EntitiesCount() const;
  bool SpawnBubble();
  void DespawnBubble();
  BigInt GetMoneySoftSpeed() const;

  std::shared_ptr<CreatureController> AddCreature(int creatureId, bool checkForEnoughSpace);
  std::shared_ptr<KillableCreatureController> AddKillableCreature(const std::string& guid,
                                                                  int creatureId, int epochId,
                                                                  bool checkForEnoughSpace,
                                                                  bool carnageMode);
  void RemoveCreature(CreatureController* creature);
  void RemoveKillableCreature(KillableCreatureController* creature, const std::string& creatureGuid,
                              bool isCleaning);

 private:
  bool Rebuilding() const;
  Owner owner_;
};
