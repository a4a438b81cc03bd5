/*
 * Fills the catalogue in two phases, reading all tables and then indexing them, and offers a few
 * lookups that combine tables. Init drives LoadTable and RunIndexStep by number, and a caller may
 * run the same steps singly. The path and name lists are parallel to the two switches, so a new
 * table or step must be added at the same position in both, and the matching count raised.
 */
#include "game/config/GameData.h"

#include <nlohmann/json.hpp>

#include "game/config/JsonIn.h"

namespace {

// Parses into a new T and moves it over `table` only at the end, so a throw leaves the old table
// in place. The move also replaces whatever indexes the old table had, so a table loaded again
// needs its index step run again.
template <class T>
void ReadTable(T& table, const TextLoader& loader) {
  nlohmann::json doc = GameData::LoadJson(loader, T::ResourcePath);
  T fresh;
  fresh.ReadJson(JsonIn(doc, T::ResourcePath));
  table = std::move(fresh);
}

}  // namespace

// Position i here must name the table that case i of LoadTable reads; for example, 4 is Epochs in
// both.
const std::array<const char*, GameData::TableCount>& GameData::TablePaths() {
  static const std::array<const char*, TableCount> paths = {
      AppStoreData::ResourcePath,        GameplayData::ResourcePath,
      CreaturesData::ResourcePath,       KillableCreaturesData::ResourcePath,
      EpochsData::ResourcePath,          GameEventsData::ResourcePath,
      UpgradesData::ResourcePath,        PlanetsData::ResourcePath,
      MissionsData::ResourcePath,        ChestData::ResourcePath,
      SlotsData::ResourcePath,           ::InstertialRewards::ResourcePath,
      WelcomeBackSettings::ResourcePath, CarnageData::ResourcePath,
      ::TapChallenge::ResourcePath};
  return paths;
}

// Positions follow the cases of RunIndexStep, not those of LoadTable: Epochs is step 2 here but
// table 4 there.
const std::array<const char*, GameData::IndexStepCount>& GameData::IndexStepNames() {
  static const std::array<const char*, IndexStepCount> names = {
      "KillableCreatures", "Creatures", "Epochs", "Upgrades", "AppStore",
      "Planets",           "Missions",  "Chest",  "Slots",    "GameEvents"};
  return names;
}

nlohmann::json GameData::LoadJson(const TextLoader& loader, const std::string& resourcePath) {
  // An empty loader is treated like a resource that was not found, so it ends in a ContentError
  // instead of a bad function call.
  std::optional<std::string> text = loader ? loader(resourcePath) : std::nullopt;
  if (!text) throw ContentError(resourcePath + ": resource not found");
  return JsonIn::ParseText(*text, resourcePath);
}

// An index of TableCount or more does nothing and raises no error.
void GameData::LoadTable(size_t index, const TextLoader& loader) {
  switch (index) {
    case 0:
      ReadTable(AppStore, loader);
      break;
    case 1:
      ReadTable(Gameplay, loader);
      break;
    case 2:
      ReadTable(Creatures, loader);
      break;
    case 3:
      ReadTable(KillableCreatures, loader);
      break;
    case 4:
      ReadTable(Epochs, loader);
      break;
    case 5:
      ReadTable(GameEvents, loader);
      break;
    case 6:
      ReadTable(Upgrades, loader);
      break;
    case 7:
      ReadTable(Planets, loader);
      break;
    case 8:
      ReadTable(Missions, loader);
      break;
    case 9:
      ReadTable(Chest, loader);
      break;
    case 10:
      ReadTable(Slots, loader);
      break;
    case 11:
      ReadTable(InstertialRewards, loader);
      break;
    case 12:
      ReadTable(WelcomeBack, loader);
      break;
    case 13:
      ReadTable(Carnage, loader);
      break;
    case 14:
      ReadTable(TapChallenge, loader);
      break;
    default:
      break;
  }
}

void GameData::RunIndexStep(size_t step) {
  switch (step) {
    case 0:
      KillableCreatures.Init();
      break;
    case 1:
      Creatures.Init();
      break;
    case 2:
      // Writes IsFinalForm into Creatures, so that table must already be loaded, and its own Init
      // runs one step earlier.
      Epochs.Init(Creatures);
      break;
    case 3:
      Upgrades.Init();
      break;
    case 4:
      AppStore.Init();
      break;
    case 5:
      Planets.Init();
      break;
    case 6:
      Missions.Init();
      break;
    case 7:
      Chest.Init();
      break;
    case 8:
      Slots.Init();
      break;
    case 9:
      // Reads the planet list to map event planets to events, so Planets must be loaded by now.
      GameEvents.Init(Planets);
      break;
    default:
      break;
  }
}

void GameData::Init(const TextLoader& loader) {
  GameData fresh;
  // No index step runs until every table is read, because some steps reach into a second table.
  for (size_t i = 0; i < TableCount; ++i) fresh.LoadTable(i, loader);
  for (size_t s = 0; s < IndexStepCount; ++s) fresh.RunIndexStep(s);
  *this = std::move(fresh);
}

const InGameProduct* GameData::GetInGameProductById(const std::string& id) const {
  return AppStore.GetInGameProductById(id);
}

const UpgradeData& GameData::UpgradeByType(UpgradeType type) const {
  return Upgrades.UpgradeByType(type, TapChallenge.isActive);
}

const GameEventData* GameData::GetPlanetEvent(const PlanetData& planet) const {
  return PlanetsData::GetEvent(planet, GameEvents);
}
