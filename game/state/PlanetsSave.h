#pragma once
// PlanetsSave: everything the player owns on planets (field `PlanetsSave` of the player record):
// the planets with their boards, the global collection of discovered creatures, the current
// planet, the completed game events and their timers, tutorial flags and the spins bonus.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/config/UpgradeType.h"
#include "game/state/PlanetRecords.h"
#include "game/state/PlanetSave.h"

class PlanetsSave {
 public:
  // Planets in the order they were added. Shared, so a planet handed out stays valid while the
  // board still holds it.
  std::vector<std::shared_ptr<PlanetSave>> planets;
  std::vector<int> collection;  // ids of non-event creatures ever obtained, in discovery order
  std::vector<int> completedEvents;
  int currentPlanetId = 0;
  std::vector<std::shared_ptr<GameEventTimer>> gameEventTimers;
  ::TutorSave TutorSave;
  int MaxSpinsBonus = 0;  // extra spins above the slot machine's maximum
  int SpinsUsed = 0;

  // The planet on the board, or nullptr.
  PlanetSave* CurrentPlanet() const;
  PlanetSave* GetPlanet(int id) const;
  bool HasPlanet(int id) const { return GetPlanet(id) != nullptr; }
  PlanetSave* LastPlanet() const;
  // From the end, the first normal planet; the last planet when all are event planets.
  PlanetSave* LastNotEventPlanet() const;

  void SetCurrentPlanet(int id, bool callEvent = true);
  // Adds a planet (nothing when it is already held) with its start epoch.
  void AddPlanet(int id, bool callEvent = true, int startEpoch = 1);
  // Removes the planet one second of game time later.
  void RemovePlanet(int id, bool callEvent = true);

  // On the current planet.
  void AddBubble();
  void RemoveBubble();
  void RemoveCreature(int id);
  void RemoveKillableCreature(const std::string& guid);
  UpgradeProgressData* GetUpgradeProgress(UpgradeType type);
  void Upgrade(UpgradeType type, const UpgradeStep& step);

  // Event timers. A new timer takes the next id of the player's timers.
  GameEventTimer* CreateGameEventTimer(int eventId, int planetId, int64_t seconds);
  GameEventTimer* GetTimerByEventId(int eventId) const;
  void RemoveGameEventTimer(int eventId);

  // After loading and for a new game: rebuilds the lookups (two planets with one id throw
  // std::runtime_error), runs every planet's Init, and never leaves the board on an event planet.
  void Init();
  // Rebuilds the event-timer lookup (after reading).
  void RebuildEventTimerIndex();

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.Records("planets", self.planets);
    a.IntList("collection", self.collection);
    a.IntList("completedEvents", self.completedEvents);
    a.Int("currentPlanetId", self.currentPlanetId);
    a.Records("gameEventTimers", self.gameEventTimers);
    a.Record("TutorSave", self.TutorSave);
    a.Count("MaxSpinsBonus", self.MaxSpinsBonus);
    a.Count("SpinsUsed", self.SpinsUsed);
    if constexpr (Archive::kReading) {
      self.RebuildEventTimerIndex();
      self.planetsDic.clear();
    }
  }

 private:
  std::unordered_map<int, std::shared_ptr<PlanetSave>> planetsDic;
  std::unordered_map<int, std::shared_ptr<GameEventTimer>> timersByEventid;
};
