#include "game/board/KillableCreatureController.h"

#include "game/board/BoardContext.h"
#include "game/board/EpochController.h"
#include "game/config/GameData.h"

void KillableCreatureController::Init(const std::string& id, int kind, bool carnage,
                                      EpochController* owner) {
  guid = id;
  creatureId = kind;
  isCarnage = carnage;
  epoch = owner;
  creatureData = board::Data().KillableCreatures.Get(kind);
}

void KillableCreatureController::RemoveCreature(bool cleaning) {
  auto self = shared_from_this();
  if (epoch) epoch->RemoveKillableCreature(this, guid, cleaning);
  onCreatureRemoved.Raise();
}
