#pragma once
// GameData: the catalogue of all game content, read once at start-up from fifteen JSON tables and
// read-only afterwards.
//
// Init loads the tables in a fixed order (AppStore, Gameplay, Creatures, KillableCreatures,
// Epochs, GameEvents, Upgrades, Planets, Missions, Chest, Slots, InstertialRewards, WelcomeBack,
// Carnage, TapChallenge), then builds their indexes (KillableCreatures, Creatures, Epochs,
// Upgrades, AppStore, Planets, Missions, Chest, Slots, GameEvents). A broken table throws one
// ContentError naming the resource, the JSON path and the fault, and leaves the catalogue as it
// was: everything is read into a fresh catalogue that replaces this one only on success.
//
// Lookups come in two styles: Find.../Get(id) return nullptr for an id that is not in the table;
// GetById, GetPlanet, GetBooster, UpgradeByType... throw KeyNotFoundError.
#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/config/AppStoreData.h"
#include "game/config/CarnageData.h"
#include "game/config/ChestData.h"
#include "game/config/ContentError.h"
#include "game/config/CreaturesData.h"
#include "game/config/EpochsData.h"
#include "game/config/GameEventsData.h"
#include "game/config/GameplayData.h"
#include "game/config/InstertialRewards.h"
#include "game/config/KillableCreaturesData.h"
#include "game/config/MissionsData.h"
#include "game/config/PlanetsData.h"
#include "game/config/SlotsData.h"
#include "game/config/TapChallenge.h"
#include "game/config/TextLoader.h"
#include "game/config/UpgradesData.h"
#include "game/config/WelcomeBackSettings.h"

class GameData {
 public:
  AppStoreData AppStore;
  GameplayData Gameplay;
  CreaturesData Creatures;
  KillableCreaturesData KillableCreatures;
  EpochsData Epochs;
  GameEventsData GameEvents;
  UpgradesData Upgrades;
  PlanetsData Planets;
  MissionsData Missions;
  ChestData Chest;
  SlotsData Slots;
  ::InstertialRewards InstertialRewards;
  WelcomeBackSettings WelcomeBack;
  CarnageData Carnage;
  ::TapChallenge TapChallenge;

  static constexpr size_t TableCount = 15;
  static constexpr size_t IndexStepCount = 10;
  // Resource paths of the tables, in load order.
  static const std::array<const char*, TableCount>& TablePaths();
  // Names of the indexing steps, in order ("Creatures" for Creatures.Init()...).
  static const std::array<const char*, IndexStepCount>& IndexStepNames();

  // Loads and indexes every table; see above.
  void Init(const TextLoader& loader);

  // The single steps of Init, for the content checker: read table `index` (of TablePaths) and
  // run its after-read step; run indexing step `step` (of IndexStepNames).
  void LoadTable(size_t index, const TextLoader& loader);
  void RunIndexStep(size_t step);

  // Reads a resource and parses it as a JSON object, or throws ContentError.
  static nlohmann::json LoadJson(const TextLoader& loader, const std::string& resourcePath);

  // The first in-game product with that id (exact comparison), or nullptr.
  const InGameProduct* GetInGameProductById(const std::string& id) const;
  // The upgrade of a kind, with TapChallengeMergeBonus resolved by this catalogue's tap
  // challenge table; throws KeyNotFoundError for a kind without entry.
  const UpgradeData& UpgradeByType(UpgradeType type) const;
  // The game event of a planet: the event for an event planet, nullptr for a normal one.
  const GameEventData* GetPlanetEvent(const PlanetData& planet) const;
};
