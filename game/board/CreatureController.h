#pragma once
// CreatureController: one creature on the board model, in one epoch. It lives from the moment
// the epoch adds it until RemoveCreature, which takes it out of the epoch (and the planet's
// save) and then raises onCreatureRemoved, so that its view goes back to its pool. Controllers
// are not reused.
#include <memory>

#include "game/core/Event.h"

struct CreatureData;
class EpochController;

class CreatureController : public std::enable_shared_from_this<CreatureController> {
 public:
  int creatureId = 0;
  const CreatureData* creatureData = nullptr;
  EpochController* epoch = nullptr;
  Event<> onCreatureRemoved{"CreatureController.onCreatureRemoved"};

  void Init(int creatureId, EpochController* epoch);
  void RemoveCreature();
};
