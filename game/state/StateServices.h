#pragma once
// Where the player state finds the game's single objects: the player record, the configuration,
// the game clock, the boosters, the preference store and the random source. The application
// root sets them once at start-up (they are Core.Player, Core.GameData, Core.Time, Core.Boosters);
// tests set their own. Records that raise "the player's change notification" raise it on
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
  // The player record. A record of the service's own until SetPlayer.
  static PlayerData& Player();
  // The configuration; throws std::logic_error when none has been set.
  static const GameData& Data();
  static bool HasData();
  // The game clock; one of the service's own until SetTime.
  static TimeManager& Time();
  // The boosters; one of the service's own until SetBoosters.
  static BoostersManager& Boosters();
  // engine::Preferences::Default() until SetPreferences.
  static engine::Preferences& Prefs();
  // engine::Random::Shared() until SetRandom.
  static engine::Random& Rng();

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
