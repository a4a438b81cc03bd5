/*
 * Reads the game events and resolves them by event id or by the planet they are played on. Init
 * joins events with the planets table, so both must have been read before it runs. Both maps store
 * positions in `gameEvents`; the Find methods turn these into pointers, and the Get methods turn a
 * miss into KeyNotFoundError.
 */
#include "game/config/GameEventsData.h"

#include "game/config/EpochsData.h"
#include "game/config/JsonIn.h"
#include "game/config/PlanetsData.h"

void GameEventData::ReadJson(const JsonIn& in) {
  in.Get("id", id);
  in.Get("name", name);
  in.Get("eventCreatures", eventCreatures);
  in.Get("eventCreaturesSpawnTime", eventCreaturesSpawnTime);
  in.Get("eventDuration", eventDuration);
  in.Get("isStartByCreatureLevel", isStartByCreatureLevel);
  in.Get("startAfterCreatureLevel", startAfterCreatureLevel);
  in.Get("unlocksEvents", unlocksEvents);
  in.GetObject("reward", reward, [](const JsonIn& p, Price& d) { d.ReadJson(p); });
  in.GetObject("extensionCost", extensionCost, [](const JsonIn& p, Price& d) { d.ReadJson(p); });
  in.Get("eventEpochId", eventEpochId);
  in.Get("coinId", coinId);
}

// Looks the epoch up at each call through the index of `epochs`, so EpochsData::Init must have run
// on that table.
const EpochData& GameEventData::GetEpoch(const EpochsData& epochs) const {
  return epochs.GetById(eventEpochId);
}

void GameEventsData::ReadJson(const JsonIn& in) {
  in.GetList("gameEvents", gameEvents, [](const JsonIn& e, GameEventData& d) { d.ReadJson(e); });
}

void GameEventsData::Init(const PlanetsData& planets) {
  eventsById.clear();
  eventByPlanetId.clear();
  for (size_t i = 0; i < gameEvents.size(); ++i) {
    // Assignment, not emplace, lets a later duplicate win: with id 1 at positions 0 and 2, the map
    // ends with 1 pointing to 2, and the planets of that event are moved over likewise.
    eventsById[gameEvents[i].id] = i;
    for (const PlanetData& planet : planets.planets) {
      // A planet that is not an event planet stays out of the map even if its eventId matches.
      // Several event planets may share one event.
      if (planet.isEvent && planet.eventId == gameEvents[i].id) eventByPlanetId[planet.id] = i;
    }
  }
}

const GameEventData* GameEventsData::FindEventById(int id) const {
  auto it = eventsById.find(id);
  return it == eventsById.end() ? nullptr : &gameEvents[it->second];
}

const GameEventData* GameEventsData::FindByPlanetId(int planetId) const {
  auto it = eventByPlanetId.find(planetId);
  return it == eventByPlanetId.end() ? nullptr : &gameEvents[it->second];
}

const GameEventData& GameEventsData::GetEventById(int id) const {
  const GameEventData* e = FindEventById(id);
  if (!e) {
    throw KeyNotFoundError(std::string(ResourcePath) + ": no game event with id " +
                           std::to_string(id));
  }
  return *e;
}

const GameEventData& GameEventsData::GetByPlanetId(int planetId) const {
  const GameEventData* e = FindByPlanetId(planetId);
  if (!e) {
    throw KeyNotFoundError(std::string(ResourcePath) + ": no game event is played on planet " +
                           std::to_string(planetId));
  }
  return *e;
}
