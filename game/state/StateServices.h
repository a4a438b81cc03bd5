#pragma once
// Where the player state finds the game's single objects: the player record, the configuration,
// the game clock, the boosters, the preference store and the random source. By default they are
// Core's (Core::Player, Core::GameData, Core::Time, Core::Boosters, Core::Prefs()); tests set
// their own. Records that raise "the player's change notification" raise it on
// Player(), as every operation of the game changes that one record.
//
// Main thread only.
class PlayerData;
class GameData;
class TimeManager;
class BoostersManager;
namespace engine {
class Preferences;
class Random;
}  // namespace engine

class StateServices {
 public:
  // The player record: the one set, else Core::Player, else a record of the service's own.
  static PlayerData& Player();
  // The configuration set, else Core::GameData; throws std::logic_error when there is none.
  static const GameData& Data();
  static bool HasData();
  // The game clock: the one set, else Core::Time, else one of the service's own.
  static TimeManager& Time();
  // The boosters: the one set, else Core::Boosters, else one of the service's own.
  static BoostersManager& Boosters();
  // The store set, else Core::Prefs().
  static engine::Preferences& Prefs();
  // engine::Random::Shared() until SetRandom.
  static engine::Random& Rng();

  // Makes a game clock the state's: its first reading waits for the loaded record, and every
  // reading stamps the record's registration time when unset and lets the welcome-back and
  // money-box windows check whether they are due (not while the interface is loading). Done
  // once per clock; SetTime and the clocks the state makes do it.
  static void AttachClock(TimeManager& time);

  // nullptr returns to the default.
  static void SetPlayer(PlayerData* player);
  static void SetData(const GameData* data);
  static void SetTime(TimeManager* time);
  static void SetBoosters(BoostersManager* boosters);
  static void SetPreferences(engine::Preferences* prefs);
  static void SetRandom(engine::Random* random);

  // Points Player() at another record while it lives: a record being loaded raises its own
  // notifications and creates its own timers, not those of the record in use.
  class PlayerScope {
   public:
    explicit PlayerScope(PlayerData& player);
    ~PlayerScope();
    PlayerScope(const PlayerScope&) = delete;
    PlayerScope& operator=(const PlayerScope&) = delete;

   private:
    PlayerData* previous_;
  };
};
