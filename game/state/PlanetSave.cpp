/*
 * Carries out the changes of one planet's board on its saved state and answers what shop, upgrades
 * and fights ask of it. Tables and the player record are fetched from StateServices at each use,
 * so a planet keeps no pointer to them. Price factors, the bubble limit and the merge bonus come
 * from the player's current planet, which need not be this object. A step goes through Upgrade,
 * which may start a timer, and RealUpgradeIndex holds the step back while that timer runs.
 * Killable creatures live in a vector, with a GUID index beside it that has to follow each change
 * of position.
 */
#include "game/state/PlanetSave.h"

#include <algorithm>
#include <limits>

#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "game/config/GameData.h"
#include "game/core/Tutorial.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateAnalytics.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

namespace {

bool Contains(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The table's factor as the price rules use it: the float times 100 in single precision,
// truncated (1.15 gives 115).
BigInt Percent(float base) {
  float scaled = base * 100.0f;
  // The test comes before the cast because converting a float outside int's range is undefined. It
  // is written as a negation so that NaN, which fails both comparisons, gives 0 as well.
  if (!(scaled > -2.1e9f && scaled < 2.1e9f)) return BigInt(0);
  return BigInt(static_cast<int>(scaled));
}

// A price factor (base/100)^n as one integer quotient; a negative count counts as none.
BigInt Growth(const BigInt& percent, int n) {
  // Without this test a count of -1 would turn into an exponent of 4294967295.
  uint32_t e = n > 0 ? static_cast<uint32_t>(n) : 0u;
  // Both powers are complete before the single division, so rounding happens once and not at each
  // step. With percent 115, n = 4 still gives 1 and n = 5 gives 2 (2.01 cut down).
  return BigInt::Pow(percent, e) / BigInt::Pow(BigInt(100), e);
}

// Takes a quarter off, dividing first, so the remainder is lost before the multiplication: 10
// gives 10 / 4 * 3 = 6. Prices below 4 come out as 0 and are raised to 1, so a discounted item
// still costs something.
BigInt Discounted(BigInt price) {
  price = price / 4 * 3;
  if (price.IsZero()) price = BigInt(1);
  return price;
}

const char* kMissingKillable = "[Error] Trying to get KillableCreature by not existing key: ";

}  // namespace

bool PlanetSave::IsEvent() const {
  const PlanetData* p = StateServices::Data().Planets.FindPlanet(planetId);
  return p != nullptr && p->isEvent;
}

// Gives 0 when the planets table lacks this planet.
int PlanetSave::EventId() const {
  const PlanetData* p = StateServices::Data().Planets.FindPlanet(planetId);
  return p != nullptr ? p->eventId : 0;
}

// Two collections are filled here: planets.collection is the player's and skips event creatures,
// while collection is this planet's and takes them too. The player's comes first because the
// socials and event checks below count its size; the planet's own must hold the new id before the
// earlier creatures are put in front of it.
void PlanetSave::AddCreature(int id, bool inBox) {
  const GameData& data = StateServices::Data();
  PlayerData& player = StateServices::Player();
  ::PlanetsSave& planets = player.PlanetsSave;
  StateHooks& hooks = StateHooks::Get();

  creatures.push_back(id);
  if (inBox) {
    if (!creaturesInBox) creaturesInBox.emplace();
    creaturesInBox->push_back(id);
  }

  const CreatureData* creature = data.Creatures.Get(id);
  // An id missing from the creatures table counts as a normal creature and so enters the player's
  // collection.
  bool isEventCreature = creature != nullptr && creature->isEvent;
  if (!isEventCreature && !Contains(planets.collection, id)) {
    planets.collection.push_back(id);
    player.CallOnNewCreatureInCollection(id);
    if (id >= hooks.CallRateUsCreatureThreshold()) StateHooks::Call(hooks.TriggerRateUs);
  }

  // Tested at every add and not just at a discovery, so ActivateSocialsButton can be called again
  // once the size is reached.
  if (static_cast<int64_t>(planets.collection.size()) >=
      data.Gameplay.SocialsBonusActiveFromCreature) {
    player.ActivateSocialsButton();
  }

  if (!Contains(collection, id)) {
    collection.push_back(id);
    // Creature 1 joins the collection without being announced.
    if (id != 1) StateHooks::Call(hooks.ShowNewCreature, id);
    if (data.TapChallenge.isActive) {
      // Sits inside the first-time branch, so obtaining the unlocking creature again here does not
      // take another step.
      const UpgradeData* tap = data.Upgrades.Find(UpgradeType::TapChallengeMergeBonus);
      if (tap != nullptr && tap->unlockCreatureId == id)
        TakeFirstStep(UpgradeType::TapChallengeMergeBonus);
    }
    StateAnalytics::Get().SendMonsterUnlockEvent(id, planetId,
                                                 creature ? creature->creatureRank : 0);
  }

  // The start tutorial of event 1 is shown once, which the saved flag ensures. While the current
  // planet is an event planet it is put off to a later add; having no current planet does not hold
  // it back.
  const GameEventData* firstEvent = data.GameEvents.FindEventById(1);
  const PlanetSave* current = planets.CurrentPlanet();
  if (firstEvent != nullptr &&
      static_cast<int64_t>(planets.collection.size()) >= firstEvent->startAfterCreatureLevel &&
      !planets.TutorSave.isEventTutorShown && !(current != nullptr && current->IsEvent())) {
    StateHooks::Call(hooks.SetBoardTutorialState, static_cast<int>(Tutorial::EventStart));
    planets.TutorSave.isEventTutorShown = true;
  }

  if (id <= 6) {
    // The first creatures of the first epoch count as discovered once a later one is, so that
    // the shop can offer them.
    if (const EpochData* first = data.Epochs.FindById(1)) {
      // Runs from the back because each insert goes to the front. With an epoch list of 1, 2, 3, 4
      // and a collection holding only 4, inserting 3, 2, 1 leaves 1, 2, 3, 4. The player's
      // collection is not touched.
      for (size_t i = first->creatures.size(); i-- > 0;) {
        int earlier = first->creatures[i];
        if (earlier < id && !Contains(collection, earlier)) {
          collection.insert(collection.begin(), earlier);
        }
      }
    }
  }

  player.CallOnChanged();
}

// Takes out one entry, so further creatures of the same kind stay in the box. When the last one
// goes, an empty list remains, not an absent one.
void PlanetSave::RemoveBoxCreature(int id) {
  if (creaturesInBox) {
    auto it = std::find(creaturesInBox->begin(), creaturesInBox->end(), id);
    if (it != creaturesInBox->end()) creaturesInBox->erase(it);
  }
  StateServices::Player().CallOnChanged();
}

// Removes one board entry of this kind and raises no notification; PlanetsSave::RemoveCreature
// does that after the call.
void PlanetSave::RemoveCreature(int id) {
  auto it = std::find(creatures.begin(), creatures.end(), id);
  if (it != creatures.end()) creatures.erase(it);
}

// Entry i is offered when i + d - shift < n, which holds back the newest d - shift creatures. With
// d = 4, a collection of 10 offers indexes 0 to 5; a collection of 4 has shift 1 and offers index
// 0 alone. The next call overwrites the returned list, so copy it if it must last.
const std::vector<int>& PlanetSave::GetAvailableForPurchaseCreatures() {
  availableForPurchase.clear();
  int64_t n = static_cast<int64_t>(collection.size());
  if (n == 0) return availableForPurchase;
  int64_t d = StateServices::Data().Gameplay.creaturePurchaseDistance;
  int64_t shift = n < 5 ? 1 : 0;
  for (int64_t i = 0; i < n; ++i) {
    if (i + d - shift < n) availableForPurchase.push_back(collection[static_cast<size_t>(i)]);
  }
  // From planet 2 on, creature 1 is offered when the distance rule leaves nothing. An empty
  // collection has already returned above with an empty list.
  if (availableForPurchase.empty() && planetId >= 2) availableForPurchase.push_back(1);
  return availableForPurchase;
}

// The offset counts back from the newest creature on offer: with 6 offered, offset 2 gives index
// 3. Offsets beyond either end are held to the first or last entry, and creature 1 stands in when
// nothing is offered.
int PlanetSave::GetBankCreatureWithOffset(int offset) {
  const std::vector<int>& available = GetAvailableForPurchaseCreatures();
  int64_t m = static_cast<int64_t>(available.size());
  if (m == 0) return 1;
  int64_t at = std::max<int64_t>(m - 1 - offset, 0);
  return available[static_cast<size_t>(std::min(at, m - 1))];
}

// Counts back from the newest discovery: with 5 entries, offset 0 gives index 4 and offset 4 gives
// index 0.
int PlanetSave::GetCollectionCreatureWithOffset(int offset) const {
  int64_t n = static_cast<int64_t>(collection.size());
  if (n == 0) return 1;
  // A negative offset would point past the newest creature; it counts as the first entry, as
  // any offset outside the collection does.
  if (offset >= 0 && offset < n) return collection[static_cast<size_t>(n - 1 - offset)];
  return collection.front();
}

// Multiplies the planet's basic price by one growth factor for the creature's rank and one for its
// soft purchases. If the basic part is 100, rank 2 at 200 percent makes it 400, 5 purchases at 115
// percent make it 800, and the discount leaves 600. The factors belong to the current planet, but
// the purchases counted are this planet's own.
Price PlanetSave::GetCreatureSoftPriceWithMultiplayer(int creatureId) const {
  const GameData& data = StateServices::Data();
  const PlanetSave* current = StateServices::Player().PlanetsSave.CurrentPlanet();
  const PlanetData* planet =
      data.Planets.FindPlanet(current != nullptr ? current->planetId : planetId);
  const CreatureData* creature = data.Creatures.Get(creatureId);
  // Returns ahead of the discount, which would turn this 0 into 1.
  if (planet == nullptr || creature == nullptr) return Price(MoneyType::Soft, BigInt(0));
  BigInt price = data.Planets.basicCreaturePriceSoft * planet->pricesFactorSoft;
  price = price * Growth(Percent(planet->evolutionBaseSoft), creature->creatureRank);
  price = price * Growth(Percent(planet->purchasesBaseSoft), GetCreaturePurchasesSoft(creatureId));
  if (StateServices::Boosters().IsCreaturesDiscountActive) price = Discounted(std::move(price));
  return Price(MoneyType::Soft, std::move(price));
}

// Unlike the soft price this is a sum, and purchases add 1 for each full ten: 25 hard purchases
// add 2. A creature or planet missing from the tables adds 0 while the other parts still count.
Price PlanetSave::GetCreatureHardPriceWithMultiplayer(int creatureId) const {
  const GameData& data = StateServices::Data();
  const PlanetSave* current = StateServices::Player().PlanetsSave.CurrentPlanet();
  const PlanetData* planet =
      data.Planets.FindPlanet(current != nullptr ? current->planetId : planetId);
  const CreatureData* creature = data.Creatures.Get(creatureId);
  BigInt price = BigInt(creature ? creature->basePriceHard : 0) +
                 BigInt(GetCreaturePurchasesHard(creatureId) / 10) +
                 BigInt(planet ? planet->creaturePriceIncreaseHard : 0);
  if (StateServices::Boosters().IsCreaturesDiscountActive) price = Discounted(std::move(price));
  return Price(MoneyType::Hard, std::move(price));
}

int PlanetSave::GetCreaturePurchasesSoft(int creatureId) const {
  for (const auto& p : creaturePurchases)
    if (p.id == creatureId) return p.s;
  return 0;
}

int PlanetSave::GetCreaturePurchasesHard(int creatureId) const {
  for (const auto& p : creaturePurchases)
    if (p.id == creatureId) return p.h;
  return 0;
}

// The first purchase of a creature creates its entry, with the other currency's count at 0.
void PlanetSave::AddCreaturePurchase(int creatureId, bool isSoft) {
  for (auto& p : creaturePurchases) {
    if (p.id == creatureId) {
      (isSoft ? p.s : p.h) += 1;
      StateServices::Player().CallOnChanged();
      return;
    }
  }
  CreaturesPurchaseSave entry;
  entry.id = creatureId;
  (isSoft ? entry.s : entry.h) = 1;
  creaturePurchases.push_back(entry);
  StateServices::Player().CallOnChanged();
}

// The index maps a GUID to a position in killableCreatures and is rebuilt when the two sizes
// differ, as they do after loading a save with killable creatures. A change that keeps the size
// but moves entries goes unnoticed, so such code must clear the index itself.
KillableCreatureSave* PlanetSave::FindKillable(const std::string& guid) {
  if (killableCreaturesById.size() != killableCreatures.size()) {
    killableCreaturesById.clear();
    for (size_t i = 0; i < killableCreatures.size(); ++i)
      killableCreaturesById[killableCreatures[i].guid] = i;
  }
  auto it = killableCreaturesById.find(guid);
  if (it == killableCreaturesById.end()) return nullptr;
  // Points into the vector, so it must not be kept across an add or a removal.
  return &killableCreatures[it->second];
}

void PlanetSave::ReportMissingKillable(const char* action, const std::string& guid) const {
  std::string message = kMissingKillable + guid;
  engine::Log::Error(message);
  StateAnalytics::Get().SendErrorAction(action, message);
}

// The creature starts at full health, with hp also stored as maxHp. The returned GUID is the key
// for the other killable calls.
std::string PlanetSave::AddKillableCreature(int id, int epochId, int hp, bool carnageMode) {
  KillableCreatureSave k;
  k.guid = StateServices::Rng().NewGuid();
  k.id = id;
  k.hp = hp;
  k.maxHp = hp;
  k.epochId = epochId;
  k.isOnCarnageMode = carnageMode;
  killableCreatures.push_back(k);
  FindKillable(k.guid);  // brings the index up to date
  killableCreaturesById[k.guid] = killableCreatures.size() - 1;
  StateServices::Player().CallOnChanged();
  return k.guid;
}

int PlanetSave::GetKillableCreatureHp(const std::string& guid) {
  if (KillableCreatureSave* k = FindKillable(guid)) return k->hp;
  ReportMissingKillable("GetKillableCreatureHp", guid);
  return 0;
}

int PlanetSave::GetKillableCreatureMaxHp(const std::string& guid) {
  if (KillableCreatureSave* k = FindKillable(guid)) return k->maxHp;
  ReportMissingKillable("GetKillableCreatureMaxHp", guid);
  return 0;
}

// Stores hp as given, without holding it to the range 0 to maxHp. A creature at 0 stays in the
// list until RemoveKillableCreature is called.
bool PlanetSave::UpdateKillableCreature(const std::string& guid, int hp) {
  KillableCreatureSave* k = FindKillable(guid);
  if (!k) {
    ReportMissingKillable("UpdateKillableCreature", guid);
    return false;
  }
  k->hp = hp;
  StateServices::Player().CallOnChanged();
  return true;
}

void PlanetSave::RemoveKillableCreature(const std::string& guid) {
  KillableCreatureSave* k = FindKillable(guid);
  if (!k) {
    ReportMissingKillable("RemoveKillableCreature", guid);
    return;
  }
  killableCreatures.erase(killableCreatures.begin() + (k - killableCreatures.data()));
  // Erasing moved every later creature down one place, so the stored positions no longer fit. The
  // lookup that follows is made only to rebuild the index.
  killableCreaturesById.clear();
  FindKillable(guid);
  StateServices::Player().CallOnChanged();
}

// Uses upgradeIndex and not RealUpgradeIndex, so a step raises the limit as soon as it is taken,
// even while its timer runs. Although this method is const, GetUpgradeProgress may add a missing
// entry to the current planet.
int PlanetSave::GetMaxBubbleCharges() const {
  const UpgradeData* upgrade =
      StateServices::Data().Upgrades.Find(UpgradeType::EventBubbleMaxCharge);
  PlanetSave* current = StateServices::Player().PlanetsSave.CurrentPlanet();
  if (upgrade == nullptr || current == nullptr) return 0;
  return upgrade->TotalValue(
      current->GetUpgradeProgress(UpgradeType::EventBubbleMaxCharge).upgradeIndex);
}

void PlanetSave::AddBubbleCharges(int charges) {
  // Summed in 64 bits so that a large charge cannot overflow, then held between 0 and the limit: 4
  // charges plus 3 under a limit of 5 give 5. The inner max keeps the upper bound from falling
  // below 0, which std::clamp requires.
  int64_t value = static_cast<int64_t>(bubbleCharges) + charges;
  bubbleCharges =
      static_cast<int>(std::clamp<int64_t>(value, 0, std::max(0, GetMaxBubbleCharges())));
}

void PlanetSave::RemoveBubbleCharge() {
  AddBubbleCharges(-1);
}

// The hook and the analytics event go out only when the epoch was not yet unlocked here.
void PlanetSave::AddEpoch(int epoch) {
  if (Contains(epochs, epoch)) return;
  epochs.push_back(epoch);
  StateHooks::Call(StateHooks::Get().SetNewEpoch, epoch);
  StateAnalytics::Get().SendEpochUnlockEvent(epoch, planetId);
}

void PlanetSave::AddMergeProgress() {
  // Added as unsigned because overflow of a signed int is undefined.
  mergeCount = static_cast<int>(static_cast<unsigned>(mergeCount) + 1u);
  PlanetSave* current = StateServices::Player().PlanetsSave.CurrentPlanet();
  if (current == nullptr) current = this;
  UpgradeProgressData& progress = current->GetUpgradeProgress(UpgradeType::TapChallengeMergeBonus);
  // Until a first bonus step is finished, merges count in mergeCount alone.
  if (progress.RealUpgradeIndex() <= 0) return;
  ++mergeProgress;
  const GameData& data = StateServices::Data();
  // With v = 50, planet 1 needs 50 merges and planet 3 needs 50 - 15 + 5 = 40. The index includes
  // a step still in progress, so its value already applies here.
  int v = data.UpgradeByType(UpgradeType::TapChallengeMergeBonus).TotalValue(progress.upgradeIndex);
  // Further planets need fewer merges: 5 fewer for each planet after the first. On an event
  // planet (id above 100) the threshold is negative and every merge pays the bonus.
  if (static_cast<int64_t>(mergeProgress) >=
      static_cast<int64_t>(v) - 5 * static_cast<int64_t>(planetId) + 5) {
    // Reset before the call, so a listener that reads the progress finds the new count.
    mergeProgress = 0;
    StateServices::Player().CallOnMergeBonus();
  }
  StateServices::Player().CallOnChanged();
}

UpgradeProgressData& PlanetSave::GetUpgradeProgress(UpgradeType type) {
  if (type == UpgradeType::TapChallengeMergeBonus && !StateServices::Data().TapChallenge.isActive)
    type = UpgradeType::MergeBonus;
  for (auto& p : upgradesProgress)
    if (p.upgradeType == type) return p;
  UpgradeProgressData entry;
  entry.upgradeType = type;
  upgradesProgress.push_back(entry);
  // Taken before the notification, since a listener might add another entry and back() would then
  // be that one.
  UpgradeProgressData& added = upgradesProgress.back();
  StateServices::Player().CallOnChanged();
  return added;
}

// An existing entry, even one at index 0, moves up by one and gets a timer: going from 2 to 3,
// RealUpgradeIndex stays at 2 until the timer ends. A missing entry is created at index 1 with no
// timer and no analytics event. The type is matched as given, without the MergeBonus substitution
// that GetUpgradeProgress makes.
void PlanetSave::Upgrade(UpgradeType type, const UpgradeStep& step) {
  PlayerData& player = StateServices::Player();
  for (auto& p : upgradesProgress) {
    if (p.upgradeType != type) continue;
    p.upgradeIndex = static_cast<int>(static_cast<unsigned>(p.upgradeIndex) + 1u);
    p.timerId = player.Timers.AddTimer(step.duration)->tId;
    StateAnalytics::Get().SendUpgradeEvent(type, p.upgradeIndex, planetId);
    player.CallOnChanged();
    return;
  }
  UpgradeProgressData entry;
  entry.upgradeType = type;
  entry.upgradeIndex = 1;
  upgradesProgress.push_back(entry);
  player.CallOnChanged();
}

// An upgrade that the table lacks or lists without steps is still taken, with a default
// UpgradeStep.
void PlanetSave::TakeFirstStep(UpgradeType type) {
  const UpgradeData* upgrade = StateServices::Data().Upgrades.Find(type);
  static const UpgradeStep kNoStep{};
  Upgrade(type, upgrade != nullptr && !upgrade->steps.empty() ? upgrade->steps.front() : kNoStep);
}

bool PlanetSave::HasAnyUpgradesAvailable() const {
  return GetAvailableUpgradesNumber() > 0;
}

// Counts the upgrades whose unlocking creature is in this planet's collection, whether or not any
// step was taken.
int PlanetSave::GetAvailableUpgradesNumber() const {
  int n = 0;
  for (const auto& u : StateServices::Data().Upgrades.upgrades)
    if (Contains(collection, u.unlockCreatureId)) ++n;
  return n;
}

void PlanetSave::CheckTapChallengeStatus() {
  const GameData& data = StateServices::Data();
  if (!data.TapChallenge.isActive) return;
  const UpgradeData* tap = data.Upgrades.Find(UpgradeType::TapChallengeMergeBonus);
  if (tap == nullptr || !Contains(collection, tap->unlockCreatureId)) return;
  // A nonzero index means the step was taken before, which keeps each load from adding another.
  // This call also creates a missing entry, so the unlock test has to come first.
  if (GetUpgradeProgress(UpgradeType::TapChallengeMergeBonus).upgradeIndex != 0) return;
  TakeFirstStep(UpgradeType::TapChallengeMergeBonus);
}

// Estimates the lost count as 2^rank - 1 merges per creature: ranks 3 and 1 on the board give 7 +
// 1 = 8. Creatures missing from the table add nothing.
void PlanetSave::Init() {
  if (IsEvent() && !creatures.empty() && mergeCount == 0) {
    engine::Log::Warning("Found planet with wrong mergeCount. Updating");
    const CreaturesData& table = StateServices::Data().Creatures;
    int64_t count = 0;
    for (int id : creatures) {
      const CreatureData* c = table.Get(id);
      if (c == nullptr) continue;
      // Rank 31 gives exactly the largest int, so one term never exceeds it; the running total is
      // capped at the same value to make the final cast fit.
      int rank = std::clamp(c->creatureRank, 0, 31);
      count += (int64_t{1} << rank) - 1;
      count = std::min<int64_t>(count, std::numeric_limits<int>::max());
    }
    mergeCount = static_cast<int>(count);
  }
  CheckTapChallengeStatus();
}
