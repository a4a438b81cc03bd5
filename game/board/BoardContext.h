#pragma once
// Where the board finds the player record, the content, the boosters and the random source, and
// the small lookups every board rule makes about the planet on the board: is it an event planet,
// what is an upgrade worth there, what is its game event. All of them go through StateServices,
// so tests point the board at their own record and content the same way they do for the state.
#include <string>

#include "game/config/UpgradeType.h"
#include "game/core/Tutorial.h"

class PlayerData;
class GameData;
class PlanetSave;
struct PlanetData;
struct GameEventData;
class BoostersManager;
namespace engine {
class Random;
}

namespace board {

PlayerData& Player();
const GameData& Data();
BoostersManager& Boosters();
engine::Random& Rng();

// The planet on the board, or nullptr (no record yet, or a record without planets).
PlanetSave* CurrentPlanet();
// Its entry in the planets table, or nullptr.
const PlanetData* CurrentPlanetData();
bool IsEventPlanet();
// The game event of the current planet, or nullptr on a normal planet.
const GameEventData* CurrentEvent();
// The total value of an upgrade at the current planet's effective step (the step whose timer
// still runs does not count yet); 0 without a planet or without the upgrade in the table.
int UpgradeTotal(UpgradeType type);
// The level of the killable creatures (the EnemiesLevel upgrade).
int EnemiesLevel();
// The board tutorial's stored state, Tutorial::NotStored when there is none.
// It is kept in memory: SetTutorialState also writes it to the preferences, the unstored form
// does not (frame counts), StoreTutorialState writes what memory holds (a named step, a pause)
// and ReloadTutorialState forgets memory so that the next read takes the stored value.
int TutorialState();
void SetTutorialState(int state);
void SetTutorialStateUnstored(int state);
void StoreTutorialState();
void ReloadTutorialState();
// The VIP status (through the state's hook; false until the VIP feature is built).
bool VipActive();

// The picture of a creature or a killable creature from the settings asset; a question mark
// when the asset has none, so a content slip shows instead of leaving a hole on the board.
std::string CreaturePicture(int creatureId);
std::string KillablePicture(int killableId);

}  // namespace board
