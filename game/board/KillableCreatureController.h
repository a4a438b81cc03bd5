#pragma once
// KillableCreatureController: one killable creature (a monster of an event planet) on the board
// model. Its guid names its saved record; its hit points are filled in by its view from that
// record. RemoveCreature(cleaning) pays the kill reward unless the board is only being cleared,
// deletes the saved record and raises onCreatureRemoved.
#include <memory>
#include <string>

#include "game/core/Event.h"

struct KillableCreatureData;
class EpochController;

class KillableCreatureController : public std::enable_shared_from_this<KillableCreatureController> {
 public:
  int creatureId = 0;
  std::string guid;
  int hp = 0;
  int maxHp = 0;
  bool isCarnage = false;
  const KillableCreatureData* creatureData = nullptr;
  EpochController* epoch = nullptr;
  Event<> onCreatureRemoved{"KillableCreatureController.onCreatureRemoved"};

  void Init(const std::string& guid, int creatureId, bool isCarnage, EpochController* epoch);
  void RemoveCreature(bool cleaning);
};
