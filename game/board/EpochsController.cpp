/*
 * Runs the board's rules over all epochs: who may enter, what a merge yields and what creatures
 * earn. Additions go to the epoch that owns the creature id, then the income is refreshed and an
 * event lets the views appear. A merge takes three steps: PlanMerge works out the outcome without
 * changing anything, StartMerge checks the room and opens a new epoch, and Merge or MergeToVoid
 * swaps the controllers. Evolve replaces a single creature in the same way. Income is cached in
 * MoneySoftSpeed, which must be refreshed whenever creatures, boosters or player data change.
 */
#include "game/board/EpochsController.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardHooks.h"
#include "game/board/CarnageMode.h"
#include "game/board/CreatureController.h"
#include "game/board/EpochController.h"
#include "game/board/KillableCreatureController.h"
#include "game/config/GameData.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"

namespace {

// A missing planet counts as having no epochs.
bool PlanetHasEpoch(const PlanetSave* planet, int epochId) {
  return planet &&
         std::find(planet->epochs.begin(), planet->epochs.end(), epochId) != planet->epochs.end();
}

// The income boosters: the stronger one wins.
BigInt Boosted(BigInt amount) {
  // With both boosters active 100 becomes 400, not 800, because the first match returns.
  BoostersManager& boosters = board::Boosters();
  if (boosters.IsIncome2Active) return amount * BigInt(4);
  if (boosters.IsIncomeActive) return amount * BigInt(2);
  return amount;
}

}  // namespace

EpochsController::~EpochsController() {
  // The subscribed callback captures this, so it must not outlive the controller.
  if (subscribedTo_) subscribedTo_->OnChanged.Unsubscribe(this);
}

void EpochsController::Init() {
  epochById.clear();
  epochsList.clear();
  for (const EpochData& e : board::Data().Epochs.epochs) {
    auto epoch = std::make_unique<EpochController>();
    EpochController::Owner owner;
    // Prespawn is read at the time of the call, so switching it takes effect at once in epochs
    // that already exist.
    owner.rebuilding = [this] { return Prespawn; };
    owner.creatureRemoved = [this] { updateMoneySoftSpeed(); };
    owner.killableKilled = [this](KillableCreatureController& k) { OnKillableCreatureRemoved(k); };
    epoch->Init(e.id, std::move(owner));
    // The map holds plain pointers into epochsList. They stay valid when the vector grows, because
    // the epochs themselves live on the heap, but both containers must be cleared together.
    epochById[e.id] = epoch.get();
    epochsList.push_back(std::move(epoch));
  }
  PlayerData& player = board::Player();
  // Calling Init again with the same player record keeps the one subscription. With another record
  // the old one is dropped first, so its changes no longer refresh this board.
  if (subscribedTo_ != &player) {
    if (subscribedTo_) subscribedTo_->OnChanged.Unsubscribe(this);
    subscribedTo_ = &player;
    player.OnChanged.Subscribe(this, [this] {
      // Changes raised before the record is initialized are skipped, as the income would be
      // computed from incomplete data.
      if (subscribedTo_ && subscribedTo_->Initialized) updateMoneySoftSpeed();
    });
  }
}

void EpochsController::ClearAll() {
  // Empties the epochs but keeps them and the listeners. The removals take the normal path, so
  // they reach the save unless Prespawn is set.
  for (auto& e : epochsList) e->ClearAll();
}

void EpochsController::Forget() {
  // Unlike ClearAll, this destroys the epochs without removing their entities one by one, so the
  // save keeps them. Init must run again before anything can be added.
  epochById.clear();
  epochsList.clear();
  MoneySoftSpeed = BigInt();
  Prespawn = false;
  carnage = nullptr;
  randomPlace = nullptr;
  onMoneySoftSpeedUpdated.Clear();
  OnCreatureClick.Clear();
  onCreatureAdded.Clear();
  onKillableCreatureAdded.Clear();
  onBubbleAdded.Clear();
  // The record followed may be gone already; its list is not touched.
  subscribedTo_ = nullptr;
}

void EpochsController::updateMoneySoftSpeed() {
  BigInt sum;
  for (auto& e : epochsList) sum += e->GetMoneySoftSpeed();
  // The boost is applied once, to the sum: epochs earning 30 and 20 with the double booster give
  // 100. Listeners are called even when the value has not changed.
  MoneySoftSpeed = Boosted(sum);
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
  // The places freed by the pair are in another epoch, so the target needs a free place of its
  // own. A source creature without an epoch also ends up here.
  return target->EnoughSpaceForSpawn();
}

bool EpochsController::EnoughSpaceInEpoch(int epochId) const {
  EpochController* epoch = GetEpoch(epochId);
  return epoch && epoch->EnoughSpaceForSpawn();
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
  // The income is refreshed before the caller raises onCreatureAdded, so listeners already see the
  // new creature's share.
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
  // No income refresh is needed, since killable creatures are not part of GetMoneySoftSpeed.
  return epoch->AddKillableCreature(guid, creatureId, epochId, checkForEnoughSpace, carnageMode);
}

bool EpochsController::AddCreature(int creatureId, engine::Vec3 position, bool inBox,
                                   bool fromMerge, bool checkForEnoughSpace) {
  // The lower-case method changes the model and this one also announces the creature. If the model
  // refuses, nothing is raised and no view should appear.
  auto creature = addCreature(creatureId, checkForEnoughSpace);
  if (!creature) return false;
  onCreatureAdded.Raise(creature, position, inBox, fromMerge);
  return true;
}

bool EpochsController::AddCreatureRandomPosition(int creatureId, bool checkForEnoughSpace) {
  // The place is drawn before the room check, so a refused creature uses the random source as
  // much as a placed one.
  engine::Vec3 place = randomPlace ? randomPlace() : engine::Vec3{};
  return AddCreature(creatureId, place, true, false, checkForEnoughSpace);
}

int EpochsController::BubbleEpochId() {
  PlanetSave* planet = board::CurrentPlanet();
  // Bubbles wait in the start epoch on an event planet and in epoch 1 elsewhere. Spawning and
  // popping must agree on this, or the wrong epoch's count would go down.
  if (planet && planet->IsEvent()) return planet->StartEpoch();
  return 1;
}

bool EpochsController::SpawnBubble(int epochId) {
  EpochController* epoch = GetEpoch(epochId);
  if (!epoch || !epoch->SpawnBubble()) return false;
  onBubbleAdded.Raise(epochId);
  return true;
}

void EpochsController::AddCreatureFromBubble(engine::Vec3 position) {
  // The bubble gives up its place first and the creature is then added without a room check, so a
  // full epoch cannot refuse it. The bubble is used up even if no creature can be chosen below.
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
    // The upgrade total is an index into the first epoch's line, held within it. With 6 creatures
    // a total of 2 picks the third and a total of 9 picks the last. The empty line was ruled out
    // above, as clamp needs an upper bound of at least 0.
    index = std::clamp(index, 0, static_cast<int>(first->creatures.size()) - 1);
    creatureId = first->creatures[static_cast<size_t>(index)];
  }
  auto creature = addCreature(creatureId, false);
  if (creature) onCreatureAdded.Raise(creature, position, false, false);
}

bool EpochsController::AddKillableCreature(const std::string& guid, int creatureId, int epochId,
                                           bool checkForEnoughSpace, bool carnageMode) {
  auto creature = addKillableCreature(guid, creatureId, epochId, checkForEnoughSpace, carnageMode);
  if (!creature) return false;
  onKillableCreatureAdded.Raise(creature);
  return true;
}

void EpochsController::OnKillableCreatureRemoved(KillableCreatureController& creature) {
  // Without table data there is no reward to work out, so nothing is paid or scored.
  if (!creature.creatureData) return;
  BigInt reward = creature.KillReward();
  // During carnage the reward counts as score and no money is paid here.
  if (carnage && carnage->IsActive()) {
    carnage->AddScore(reward);
  } else {
    board::Player().AddMoney(MoneyType::EventSoft, reward);
  }
}

void EpochsController::Step(float seconds) {
  // Time is rounded up to whole seconds: at 50 per second, 1.0 pays 50 and 1.2 pays 100. Any
  // positive time pays at least one full second, so this is not meant to be called every frame.
  BigInt amount = MoneySoftSpeed * BigInt(static_cast<int64_t>(std::ceil(seconds)));
  board::Player().AddMoney(board::IsEventPlanet() ? MoneyType::EventSoft : MoneyType::Soft, amount);
}

// --- merging ----------------------------------------------------------------------------------

EpochsController::MergeOutcome EpochsController::PlanMerge(
    const CreatureController& creature) const {
  // Returned unchanged when the creature has no epoch data, is not in its epoch's line, or stands
  // at the end of a line that leads nowhere.
  MergeOutcome none;
  const EpochData* epoch = creature.epoch ? creature.epoch->epochData : nullptr;
  if (!epoch) return none;
  const auto& line = epoch->creatures;
  auto it = std::find(line.begin(), line.end(), creature.creatureId);
  if (it == line.end()) return none;
  size_t i = static_cast<size_t>(it - line.begin());
  // Inside the line the result is the next entry: in a line of 11, 12, 13 a pair of 12 gives 13. A
  // pair of 13 falls through to the following epochs.
  if (i + 1 < line.size()) {
    MergeOutcome next;
    next.kind = MergeOutcome::Kind::Creature;
    next.creatureId = line[i + 1];
    next.leavesEpoch = creature.IsLastOfItsLine();
    return next;
  }

  const auto& following = epoch->nextEpochs;
  if (following.size() == 1) return MergeIntoEpoch(creature, following.front());
  if (following.size() > 1) {
    // An epoch the player has chosen before is taken again without asking.
    PlanetSave* planet = board::CurrentPlanet();
    // If the planet already has several of these epochs, the first one in the configured order is
    // taken.
    for (int id : following)
      if (PlanetHasEpoch(planet, id)) return MergeIntoEpoch(creature, id);
    // No creature is set yet. Once an epoch is picked, MergeIntoEpoch gives the outcome for it,
    // and StartMerge refuses this one as it stands.
    MergeOutcome choice;
    choice.kind = MergeOutcome::Kind::ChooseEpoch;
    choice.epochChoices = following;
    choice.leavesEpoch = creature.IsLastOfItsLine();
    return choice;
  }
  // The end of an event line with no following epoch makes the pair vanish, which MergeToVoid
  // carries out.
  if (epoch->isEvent) {
    MergeOutcome away;
    away.kind = MergeOutcome::Kind::Void;
    return away;
  }
  return none;
}

EpochsController::MergeOutcome EpochsController::MergeIntoEpoch(const CreatureController& creature,
                                                                int nextEpochId) const {
  MergeOutcome outcome;
  const EpochData* next = board::Data().Epochs.FindById(nextEpochId);
  if (!next || next->creatures.empty()) return outcome;
  outcome.kind = MergeOutcome::Kind::Creature;
  outcome.creatureId = next->creatures.front();
  // The epoch is just noted here and not opened, so a plan can be made and dropped without
  // touching the save.
  outcome.opensEpochId = nextEpochId;
  outcome.leavesEpoch = creature.IsLastOfItsLine();
  return outcome;
}

bool EpochsController::StartMerge(const CreatureController& creature, const MergeOutcome& outcome) {
  if (outcome.kind != MergeOutcome::Kind::Creature) return false;
  // Room is checked before the epoch is opened, so a refused merge leaves no newly opened epoch in
  // the save.
  if (!EnoughSpaceForCreature(outcome.creatureId, creature.creatureId)) {
    const EpochData* e = board::Data().Epochs.FindByCreatureId(outcome.creatureId);
    if (BoardHooks::Get().ShowNoSpace) BoardHooks::Get().ShowNoSpace(e ? e->id : 0);
    engine::Log::Info("[Board] no room for creature " + std::to_string(outcome.creatureId));
    return false;
  }
  // Zero means the merge stays inside its line and opens nothing. The second test keeps an epoch
  // from being added to the planet twice.
  if (outcome.opensEpochId != 0) {
    PlanetSave* planet = board::CurrentPlanet();
    if (planet && !PlanetHasEpoch(planet, outcome.opensEpochId))
      planet->AddEpoch(outcome.opensEpochId);
  }
  return true;
}

void EpochsController::AfterMerge() {
  // The callback captures nothing and looks up the planet when it runs, so it does not depend on
  // this controller or the merged creatures still existing.
  StateHooks::Get().CallWaitBefore(1.0f, [] {
    if (PlanetSave* planet = board::CurrentPlanet()) planet->AddMergeProgress();
  });
}

void EpochsController::Merge(CreatureController& creature, CreatureController* partner,
                             int creatureId, engine::Vec3 position) {
  // Removal raises the controllers' events; these keep both alive through them.
  auto mine = creature.shared_from_this();
  auto theirs = partner ? partner->shared_from_this() : nullptr;
  // Both parents leave before the child is added with the room check on. If the limit were 20 and
  // the epoch full, the count would go from 20 to 18 and then 19, while adding first would be
  // refused.
  if (theirs) theirs->RemoveCreature();
  mine->RemoveCreature();
  AddCreature(creatureId, engine::Vec3{position.x, position.y, 0}, false, true, true);
  AfterMerge();
  // Moving the state on makes this step run for the first merge and not for later ones.
  if (board::TutorialState() == Tutorial::FirstMerge) {
    if (BoardHooks::Get().SendTutorialEvent)
      BoardHooks::Get().SendTutorialEvent(Tutorial::FirstMerge);
    board::SetTutorialState(Tutorial::AfterFirstMerge);
  }
}

void EpochsController::Evolve(CreatureController& creature, int creatureId, engine::Vec3 position) {
  auto mine = creature.shared_from_this();
  mine->RemoveCreature();
  // One creature leaves and one arrives, with no partner to free a second place, and the room
  // check is off, so the new creature is not refused for lack of space.
  AddCreature(creatureId, engine::Vec3{position.x, position.y, 0}, false, true, false);
  AfterMerge();
}

void EpochsController::MergeToVoid(CreatureController& creature, CreatureController* partner) {
  auto mine = creature.shared_from_this();
  auto theirs = partner ? partner->shared_from_this() : nullptr;
  // The pair is removed and nothing takes its place. AfterMerge is not called, so this adds no
  // merge progress.
  if (theirs) theirs->RemoveCreature();
  mine->RemoveCreature();
  OnLastEventCreatureMerged();
}

void EpochsController::OnLastEventCreatureMerged() {
  PlanetSave* planet = board::CurrentPlanet();
  if (!planet || !planet->IsEvent()) return;
  BoardHooks& hooks = BoardHooks::Get();
  if (hooks.StartEventParticles) hooks.StartEventParticles();
  // The ids are copied because the callback runs later, when the planet pointer may no longer be
  // valid. The hook is also looked up again at that time.
  int eventId = planet->EventId(), planetId = planet->planetId;
  StateHooks::Get().CallWaitBefore(2.0f, [eventId, planetId] {
    if (BoardHooks::Get().ShowEventVictory) BoardHooks::Get().ShowEventVictory(eventId, planetId);
  });
}

void EpochsController::OpenBox(const CreatureController& creature) {
  // The save is told the creature id and not which view was opened, so equal boxed creatures are
  // not told apart here.
  if (PlanetSave* planet = board::CurrentPlanet()) planet->RemoveBoxCreature(creature.creatureId);
}

BigInt EpochsController::CreatureTapReward(CreatureController& creature, bool autoClick) {
  const PlanetData* planet = board::CurrentPlanetData();
  if (!planet || !creature.creatureData) return BigInt();
  // A tap is worth one second of this creature's own income, before luck and boosters.
  BigInt amount = creature.creatureData->GetSoftPerSecond(*planet, board::VipActive(),
                                                          board::Data().AppStore.vip);
  PlayerData& player = board::Player();
  // On an event planet the plain amount is paid: no lucky taps, no boosters, no tap multiplier and
  // no click event.
  if (board::IsEventPlanet()) {
    player.AddMoney(MoneyType::EventSoft, amount);
    return amount;
  }
  // A fifth of the taps are lucky and pay two or three times as much.
  engine::Random& rng = board::Rng();
  if (rng.Value() < 0.2f) amount = amount * BigInt(rng.Range(2, 4));
  // The factors multiply: 10 per second with a lucky 3, the double booster and a tap multiplier of
  // 5 pays 10 * 3 * 2 * 5 = 300.
  amount = Boosted(amount) * BigInt(planet->tapIncomeMultiplayer);
  player.AddMoney(MoneyType::Soft, amount);
  // Raised after the money is added, so listeners see the new balance. Automatic taps pay the same
  // but stay silent.
  if (!autoClick) OnCreatureClick.Raise(&creature, amount);
  return amount;
}
