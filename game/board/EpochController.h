#pragma once
// EpochController: the part of the board model that belongs to one epoch: its creatures, its
// killable creatures and the bubbles waiting in it. An epoch holds at most MAX_CREATURES of them
// together. Every add and remove is written through to the current planet's save, except while
// the board is being rebuilt from that save (GameManager::Prespawn).
#include <memory>
#include <string>
#include <vector>

#include "game/config/BoardRules.h"
#include "game/numbers/BigInt.h"

struct EpochData;
class EpochsController;
class CreatureController;
class KillableCreatureController;

class EpochController {
 public:
  static constexpr int MAX_CREATURES = BoardRules::kMaxEntitiesPerEpoch;

  EpochsController* gameController = nullptr;
  int epochId = 0;
  const EpochData* epochData = nullptr;
  int bubblesNumber = 0;
  std::vector<std::shared_ptr<CreatureController>> creatures;
  std::vector<std::shared_ptr<KillableCreatureController>> killableCreatures;

  void Init(int epochId, EpochsController* gameController);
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
};
