#pragma once
// The game events table ("Data/GameEvents"): time-limited events played on an event planet with
// their own epoch, currency and killable creatures.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/config/GameEventType.h"
#include "game/config/Price.h"

class JsonIn;

struct EpochData;
struct EpochsData;
struct PlanetsData;

struct GameEventData {
  int id = 0;  // also its GameEventType
  std::string name;
  std::vector<int> eventCreatures;  // killable creatures the event planet spawns
  int eventCreaturesSpawnTime = 0;
  int64_t eventDuration = 0;
  bool isStartByCreatureLevel = false;
  int startAfterCreatureLevel = 0;  // global collection size that opens the event
  std::vector<int> unlocksEvents;
  Price reward;
  Price extensionCost;
  int eventEpochId = 0;
  int coinId = 0;  // id of the event currency's picture in the settings asset's coin icons

  void ReadJson(const JsonIn& in);
  // The epoch of the event planet; throws KeyNotFoundError when it is not in the epochs table.
  const EpochData& GetEpoch(const EpochsData& epochs) const;
};

struct GameEventsData {
  static constexpr const char* ResourcePath = "Data/GameEvents";

  std::vector<GameEventData> gameEvents;

  void ReadJson(const JsonIn& in);
  // Indexes by id and by event planet (every event planet of `planets` whose eventId is the
  // event's). A later entry with the same key replaces an earlier one.
  void Init(const PlanetsData& planets);

  // The event; an id without entry throws KeyNotFoundError.
  const GameEventData& GetEventById(int id) const;
  const GameEventData& GetByPlanetId(int planetId) const;
  // The event, or nullptr.
  const GameEventData* FindEventById(int id) const;
  const GameEventData* FindByPlanetId(int planetId) const;

 private:
  std::unordered_map<int, size_t> eventsById;
  std::unordered_map<int, size_t> eventByPlanetId;
};
