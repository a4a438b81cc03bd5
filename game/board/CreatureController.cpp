#include "game/board/CreatureController.h"

#include "game/board/BoardContext.h"
#include "game/board/EpochController.h"
#include "game/config/GameData.h"

void CreatureController::Init(int id, EpochController* owner) {
  creatureId = id;
  epoch = owner;
  creatureData = board::Data().Creatures.Get(id);
}

void CreatureController::RemoveCreature() {
  // The epoch drops its reference; this one keeps the controller alive for the raise.
  auto self = shared_from_this();
  if (epoch) epoch->RemoveCreature(this);
  onCreatureRemoved.Raise();
}
