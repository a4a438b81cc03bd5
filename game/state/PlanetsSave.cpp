/*
 * Keeps the player's planets and event timers, each in a list that is saved and in a lookup by id
 * that is not. Both hold the same shared objects, so adding or removing must touch the two
 * together. Reading a save clears the planet lookup, and Init fills it again. Calls about bubbles,
 * creatures and upgrades are passed to the current planet and do nothing when there is none.
 */
#include "game/state/PlanetsSave.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/state/PlayerData.h"
#include "game/state/StateAnalytics.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

PlanetSave* PlanetsSave::CurrentPlanet() const {
  return GetPlanet(currentPlanetId);
}

// The scan of the list answers while the lookup is still empty, between reading a save and Init.
PlanetSave* PlanetsSave::GetPlanet(int id) const {
  auto it = planetsDic.find(id);
  if (it != planetsDic.end()) return it->second.get();
  for (const auto& p : planets)
    if (p->planetId == id) return p.get();
  return nullptr;
}

PlanetSave* PlanetsSave::LastPlanet() const {
  return planets.empty() ? nullptr : planets.back().get();
}

PlanetSave* PlanetsSave::LastNotEventPlanet() const {
  for (size_t i = planets.size(); i-- > 0;)
    if (!planets[i]->IsEvent()) return planets[i].get();
  return LastPlanet();
}

// The id is stored before the event is raised, so listeners already see the new planet. With
// callEvent false only the change notification is left out; the event and the collection hook
// still run. The id is not checked, and CurrentPlanet gives nullptr for one that is not held.
void PlanetsSave::SetCurrentPlanet(int id, bool callEvent) {
  PlayerData& player = StateServices::Player();
  currentPlanetId = id;
  player.OnCurrentPlanetChanged.Raise();
  if (callEvent) player.CallOnChanged();
  StateHooks::Call(StateHooks::Get().SetupCollectionForCurrentPlanet);
}

void PlanetsSave::AddPlanet(int id, bool callEvent, int startEpoch) {
  if (HasPlanet(id)) return;
  auto planet = std::make_shared<PlanetSave>();
  planet->planetId = id;
  planet->epochs = {startEpoch};
  StateAnalytics::Get().SendEpochUnlockEvent(startEpoch, id);
  planets.push_back(planet);
  planetsDic[id] = planet;
  StateAnalytics::Get().SendPlanetUnlockEvent(id);
  if (callEvent) StateServices::Player().CallOnChanged();
}

// Id 0 is ignored. Until the wait ends the planet is still held and HasPlanet stays true.
// currentPlanetId is not changed here, so moving to another planet is up to the caller.
void PlanetsSave::RemovePlanet(int id, bool callEvent) {
  if (id == 0 || !HasPlanet(id)) return;
  // The planet is looked up again by id when the second has passed: the list may have changed
  // meanwhile (another planet added or removed, a second call for the same planet), and the
  // position it had now would point at another planet.
  StateHooks::Get().CallWaitBefore(1.0f, [id, callEvent] {
    PlayerData& player = StateServices::Player();
    ::PlanetsSave& self = player.PlanetsSave;
    auto it =
        std::find_if(self.planets.begin(), self.planets.end(),
                     [id](const std::shared_ptr<PlanetSave>& p) { return p->planetId == id; });
    if (it == self.planets.end()) return;
    self.planets.erase(it);
    self.planetsDic.erase(id);
    StateServices::Prefs().DeleteKey(PrefKeys::kKillableSpawn);
    if (callEvent) player.CallOnChanged();
  });
}

void PlanetsSave::AddBubble() {
  if (PlanetSave* p = CurrentPlanet()) {
    ++p->bubbles;
    StateServices::Player().CallOnChanged();
  }
}

void PlanetsSave::RemoveBubble() {
  if (PlanetSave* p = CurrentPlanet()) {
    --p->bubbles;
    StateServices::Player().CallOnChanged();
  }
}

// Raises the notification itself because PlanetSave::RemoveCreature does not;
// RemoveKillableCreature below leaves that to the planet.
void PlanetsSave::RemoveCreature(int id) {
  if (PlanetSave* p = CurrentPlanet()) {
    p->RemoveCreature(id);
    StateServices::Player().CallOnChanged();
  }
}

void PlanetsSave::RemoveKillableCreature(const std::string& guid) {
  if (PlanetSave* p = CurrentPlanet()) p->RemoveKillableCreature(guid);
}

// Gives nullptr without a current planet; otherwise a missing entry is created, as in PlanetSave.
UpgradeProgressData* PlanetsSave::GetUpgradeProgress(UpgradeType type) {
  PlanetSave* p = CurrentPlanet();
  return p ? &p->GetUpgradeProgress(type) : nullptr;
}

void PlanetsSave::Upgrade(UpgradeType type, const UpgradeStep& step) {
  if (PlanetSave* p = CurrentPlanet()) p->Upgrade(type, step);
}

// The timer takes its id from the player's counter but is not put in the player's timer list. The
// record belongs to this object, so the returned pointer must not be kept past
// RemoveGameEventTimer.
GameEventTimer* PlanetsSave::CreateGameEventTimer(int eventId, int planetId, int64_t seconds) {
  PlayerTimers& timers = StateServices::Player().Timers;
  auto timer = std::make_shared<PlayerTimer>();
  timers.nextTimerId = static_cast<int>(static_cast<unsigned>(timers.nextTimerId) + 1u);
  timer->tId = timers.nextTimerId;
  timer->tTargetSeconds = seconds;
  timer->tSeconds = seconds;
  // An event has one record: a second call replaces its timer and leaves its planetId as it was.
  if (GameEventTimer* existing = GetTimerByEventId(eventId)) {
    existing->timer = std::move(timer);
    return existing;
  }
  auto record = std::make_shared<GameEventTimer>();
  record->timer = std::move(timer);
  record->planetId = planetId;
  record->eventId = eventId;
  timersByEventid[eventId] = record;
  gameEventTimers.push_back(record);
  return record.get();
}

GameEventTimer* PlanetsSave::GetTimerByEventId(int eventId) const {
  auto it = timersByEventid.find(eventId);
  return it == timersByEventid.end() ? nullptr : it->second.get();
}

void PlanetsSave::RemoveGameEventTimer(int eventId) {
  auto it = timersByEventid.find(eventId);
  if (it == timersByEventid.end()) return;
  // This copy outlives the map entry, whose iterator is invalid after the erase, and serves to
  // find the same record in the list.
  std::shared_ptr<GameEventTimer> record = it->second;
  timersByEventid.erase(it);
  std::erase(gameEventTimers, record);
}

// If two records share an event id, the later one in the list is found.
void PlanetsSave::RebuildEventTimerIndex() {
  timersByEventid.clear();
  for (const auto& t : gameEventTimers) timersByEventid[t->eventId] = t;
}

// The lookup is filled completely first, so a duplicate id throws before any planet's Init has
// changed something.
void PlanetsSave::Init() {
  planetsDic.clear();
  for (const auto& p : planets) {
    if (!planetsDic.emplace(p->planetId, p).second) {
      throw std::runtime_error("An item with the same key has already been added. Key: " +
                               std::to_string(p->planetId));
    }
  }
  for (const auto& p : planets) p->Init();
  RebuildEventTimerIndex();
  // Decided by the id alone, not by the planets table as IsEvent does.
  if (currentPlanetId > 100) currentPlanetId = 1;
}
