#include "game/board/EpochsController.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardHooks.h"
#include "game/board/BoostersManager.h"
#include "game/board/CarnageMode.h"
#include "game/board/CreatureController.h"
#include "game/board/CreatureView.h"
#include "game/board/EpochController.h"
#include "game/board/EpochsView.h"
#include "game/board/GameManager.h"
#include "game/board/KillableCreatureController.h"
#include "game/config/GameData.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"

EpochsController::~EpochsController() {
  if (subscribedTo_) subscribedTo_->OnChanged.Unsubscribe(this);
}

void EpochsController::Init() {
  epochById.clear();
  epochsList.clear();
  for (const EpochData& e : board::Data().Epochs.epochs) {
    auto epoch = std::make_unique<EpochController>();
    epoch->Init(e.id, this);
    epochById[e.id] = epoch.get();
    epochsList.push_back(std::move(epoch));
  }
  PlayerData& player = board::Player();
  if (subscribedTo_ != &player) {
    if (subscribedTo_) subscribedTo_->OnChanged.Unsubscribe(this);
    subscribedTo_ = &player;
    player.OnChanged.Subscribe(this, [this] {
      if (subscribedTo_ && subscribedTo_->Initialized) updateMoneySoftSpeed();
    });
  }
}

void EpochsController::ClearAll() {
  for (auto& e : epochsList) e->ClearAll();
}

void EpochsController::updateMoneySoftSpeed() {
  BigInt sum;
  for (auto& e : epochsList) sum += e->GetMoneySoftSpeed();
  BoostersManager& boosters = board::Boosters();
  if (boosters.IsIncome2Active) {
    sum = sum * BigInt(4);
  } else if (boosters.IsIncomeActive) {
    sum = sum * BigInt(2);
  }
  MoneySoftSpeed = sum;
  onMoneySoftSpeedUpdated.Raise();
}

EpochController* EpochsController::GetEpoch(int epochId) const {
  auto it = epochById.find(epochId);
  return it == epochById.end() ? nullptr : it->second;
}

EpochController* EpochsController::GetEpochOfCreature(int creatureId) const {
  const EpochData* e = board::Data().Epochs.FindByCreatureId(creatureId);
  return e ? GetEpoch(e->id) : nullptr;
}

bool EpochsController::EnoughSpaceForCreature(int creatureId, int mergeFromCreatureId) const {
  EpochController* target = GetEpochOfCreature(creatureId);
  EpochController* from = GetEpochOfCreature(mergeFromCreatureId);
  if (!target) return false;
  // A merge inside one epoch frees two places and takes one.
  if (target == from) return true;
  return target->EnoughSpaceForSpawn();
}

std::shared_ptr<CreatureController> EpochsController::addCreature(int creatureId,
                                                                  bool checkForEnoughSpace) {
  EpochController* epoch = GetEpochOfCreature(creatureId);
  if (!epoch) {
    engine::Log::Warning("[Board] creature " + std::to_string(creatureId) +
                         " belongs to no configured epoch");
    return nullptr;
  }
  auto creature = epoch->AddCreature(creatureId, checkForEnoughSpace);
  if (creature) updateMoneySoftSpeed();
  return creature;
}

std::shared_ptr<KillableCreatureController> EpochsController::addKillableCreature(
    const std::string& guid, int creatureId, int epochId, bool checkForEnoughSpace,
    bool carnageMode) {
  EpochController* epoch = GetEpoch(epochId);
  if (!epoch) {
    engine::Log::Warning("[Board] epoch " + std::to_string(epochId) + " is not configured");
    return nullptr;
  }
  return epoch->AddKillableCreature(guid, creatureId, epochId, checkForEnoughSpace, carnageMode);
}

bool EpochsController::AddCreature(int creatureId, engine::Vec3 position, bool inBox,
                                   bool fromMerge, bool checkForEnoughSpace) {
  auto creature = addCreature(creatureId, checkForEnoughSpace);
  if (!creature) return false;
  CreatureView* shown = view ? view->SpawnCreature(creature, position, inBox) : nullptr;
  if (fromMerge && BoardHooks::Get().ShowAdsEvolve)
    BoardHooks::Get().ShowAdsEvolve(creatureId, shown);
  return true;
}

bool EpochsController::AddCreatureRandomPosition(int creatureId, bool checkForEnoughSpace) {
  return AddCreature(creatureId, GameManager::GetRandomPointInCameraView(), true, false,
                     checkForEnoughSpace);
}

int EpochsController::BubbleEpochId() {
  PlanetSave* planet = board::CurrentPlanet();
  if (planet && planet->IsEvent()) return planet->StartEpoch();
  return 1;
}

void EpochsController::AddCreatureFromBubble(engine::Vec3 position) {
  if (EpochController* bubbles = GetEpoch(BubbleEpochId())) bubbles->DespawnBubble();
  int creatureId = 0;
  const GameData& data = board::Data();
  if (board::IsEventPlanet()) {
    PlanetSave* planet = board::CurrentPlanet();
    const GameEventData* event = data.GameEvents.FindEventById(planet->EventId());
    const EpochData* epoch = event ? data.Epochs.FindById(event->eventEpochId) : nullptr;
    if (!epoch || epoch->creatures.empty()) {
      engine::Log::Warning("[Board] the event planet's epoch has no creatures for a bubble");
      return;
    }
    creatureId = epoch->creatures.front();
  } else {
    const EpochData* first = data.Epochs.FindById(1);
    if (!first || first->creatures.empty()) return;
    int index = board::UpgradeTotal(UpgradeType::BubbleCreature);
    index = std::clamp(index, 0, static_cast<int>(first->creatures.size()) - 1);
    creatureId = first->creatures[static_cast<size_t>(index)];
  }
  auto creature = addCreature(creatureId, false);
  if (creature && view) view->SpawnCreature(creature, position, false);
}

bool EpochsController::AddKillableCreature(const std::string& guid, int creatureId, int epochId,
                                           bool checkForEnoughSpace, bool carnageMode) {
  auto creature = addKillableCreature(guid, creatureId, epochId, checkForEnoughSpace, carnageMode);
  if (!creature) return false;
  if (view) view->SpawnKillableCreature(creature);
  return true;
}

void EpochsController::OnKillableCreatureRemoved(KillableCreatureController& creature) {
  if (!creature.creatureData) return;
  const BigInt& reward =
      creature.creatureData->GetCurrentLevelInfo(board::UpgradeTotal(UpgradeType::EnemiesLevel))
          .killRewardSoft;
  CarnageMode* carnage = GameManager::CarnageMode;
  if (carnage && carnage->IsActive()) {
    carnage->AddScore(reward);
  } else {
    board::Player().AddMoney(MoneyType::EventSoft, reward);
  }
}

void EpochsController::Step(float seconds) {
  BigInt amount = MoneySoftSpeed * BigInt(static_cast<int64_t>(std::ceil(seconds)));
  board::Player().AddMoney(board::IsEventPlanet() ? MoneyType::EventSoft : MoneyType::Soft, amount);
}
