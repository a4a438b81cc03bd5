#include "game/board/CreatureController.h"

#include "game/board/BoardContext.h"
#include "game/config/GameData.h"

void CreatureController::Init(int id, EpochController* owner,
                              std::function<void(CreatureController&)> leave) {
  creatureId = id;
  epoch = owner;
  leave_ = std::move(leave);
  creatureData = board::Data().Creatures.Get(id);
}

bool CreatureController::IsLastOfItsLine() const {
  const EpochData* line = board::Data().Epochs.FindByCreatureId(creatureId);
  return line && !line->creatures.empty() && line->creatures.back() == creatureId;
}

void CreatureController::RemoveCreature() {
  // The epoch drops its reference; this one keeps the controller alive for the raise.
  auto self = shared_from_this();
  if (leave_) {
    // Once out of its epoch the creature cannot leave it again.
    auto leave = std::move(leave_);
    leave_ = nullptr;
    leave(*this);
  }
  onCreatureRemoved.Raise();
}
