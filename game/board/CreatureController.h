#pragma once
// CreatureController: one creature on the board model, in one epoch. It lives from the moment
// the epoch adds it until RemoveCreature, which takes it out of the epoch (and the planet's
// save) and then raises onCreatureRemoved, so that its view goes back to its pool. Controllers
// are not reused.
#include <functional>
#include <memory>

#include "game/core/Event.h"

struct CreatureData;
class EpochController;

class CreatureController : public std::enable_shared_from_this<CreatureController> {
 public:
  int creatureId = 0;
  const CreatureData* creatureData = nullptr;
  // The epoch that holds it (views read its id and line); the creature itself only leaves it,
  // through the leave call the epoch gave it.
  EpochController* epoch = nullptr;
  Event<> onCreatureRemoved{"CreatureController.onCreatureRemoved"};

  void Init(int creatureId, EpochController* epoch,
            std::function<void(CreatureController&)> leave = nullptr);
  // The creature is the last of its epoch's line: merging it leaves the epoch.
  bool IsLastOfItsLine() const;
  void RemoveCreature();

 private:
  std::function<void(CreatureController&)> leave_;
};
