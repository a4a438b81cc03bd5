/*
 * Keeps one creature's hit points in step with the planet's saved record, which is found by the
 * guid that Init stores. LoadHp reads them and TakeHit lowers them and writes them back.
 * RemoveCreature runs the callback given to Init first and raises the removal event after it.
 */
#include "game/board/KillableCreatureController.h"

#include <algorithm>

#include "engine/io/Random.h"
#include "game/board/BoardContext.h"
#include "game/config/GameData.h"
#include "game/state/PlanetSave.h"

void KillableCreatureController::Init(
    const std::string& id, int kind, bool carnage, EpochController* owner,
    std::function<void(KillableCreatureController&, bool cleaning)> leave) {
  leave_ = std::move(leave);
  guid = id;
  creatureId = kind;
  isCarnage = carnage;
  epoch = owner;
  creatureData = board::Data().KillableCreatures.Get(kind);
}

bool KillableCreatureController::LoadHp() {
  PlanetSave* planet = board::CurrentPlanet();
  if (!planet) return false;
  maxHp = planet->GetKillableCreatureMaxHp(guid);
  // The maximum has to be read first, because SetHp clamps to it.
  SetHp(planet->GetKillableCreatureHp(guid));
  return true;
}

void KillableCreatureController::SetHp(int newHp) {
  hp = std::clamp(newHp, 0, std::max(0, maxHp));
}

float KillableCreatureController::HpFraction() const {
  return maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
}

KillableCreatureController::Hit KillableCreatureController::TakeHit() {
  engine::Random& rng = board::Rng();
  int base = board::UpgradeTotal(UpgradeType::PlayerDamage);
  Hit hit;
  // The cast drops the fraction before any doubling: a base of 5 at a roll of 1.1 deals 5, or 10
  // when critical, not 11.
  hit.damage = static_cast<int>(rng.Range(0.8f, 1.2f) * static_cast<float>(base));
  hit.critical = rng.Value() < 0.2f;
  if (hit.critical) hit.damage *= 2;
  SetHp(hp - hit.damage);
  if (PlanetSave* planet = board::CurrentPlanet()) planet->UpdateKillableCreature(guid, hp);
  return hit;
}

BigInt KillableCreatureController::KillReward() const {
  if (!creatureData) return BigInt();
  return creatureData->GetCurrentLevelInfo(board::EnemiesLevel()).killRewardSoft;
}

void KillableCreatureController::RemoveCreature(bool cleaning) {
  // Keeps the object alive to the end of the call, since a subscriber may drop the last shared
  // pointer to it.
  auto self = shared_from_this();
  if (leave_) {
    // Moved out before the call, so a nested or repeated RemoveCreature cannot run the callback
    // twice.
    auto leave = std::move(leave_);
    leave_ = nullptr;
    leave(*this, cleaning);
  }
  onCreatureRemoved.Raise();
}
