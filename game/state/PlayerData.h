#pragma once
// PlayerData: the player's whole saved state: soft and hard money, spins, the player timers, the
// planets with their boards, the missions, the tap-challenge counters, the no-ads status and the
// format version. One instance lives for the whole run (Core.Player); AuthManager writes it as
// one JSON document and reads it back at start-up.
//
// Every money movement of the game goes through AddMoney and SpendMoney, which also send the
// money analytics. Every change raises OnChanged after adding 1 to Version; the application root
// saves on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/config/MoneyType.h"
#include "game/config/Price.h"
#include "game/core/Event.h"
#include "game/numbers/BigInt.h"
#include "game/state/GameCategory.h"
#include "game/state/GameScreen.h"
#include "game/state/MissionsSave.h"
#include "game/state/PlanetsSave.h"
#include "game/state/PlayerTimers.h"
#include "game/state/TapChallengeSave.h"

class PlayerData {
 public:
  // The format this build writes; a save of 75 or less is from before it and starts a new game.
  static constexpr int GLOBAL_VERSION_VALUE = 76;
  // Preference key: the one-time timer repair has run on this device.
  static constexpr const char* kTimeBugKey = "time_bug";

  PlayerData() = default;
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  // Saved, in file order.
  BigInt MoneySoft;  // saved as MoneySoftStr
  BigInt MoneyHard;  // saved as MoneyHardStr
  int SpinsNumber = 0;
  PlayerTimers Timers;
  ::PlanetsSave PlanetsSave;
  MissionsSave Missions;
  ::TapChallengeSave TapChallengeSave;
  int NoAds = 0;
  int64_t Version = 0;
  int GlobalVersion = 0;
  bool Initialized = false;
  // Started as a new game during this run; written, ignored when read.
  bool DefaultData = false;

  // Not saved.
  Event<> OnChanged{"PlayerData.OnChanged"};
  Event<> OnMergeBonus{"PlayerData.OnMergeBonus"};
  Event<int> OnNewCreatureInCollection{"PlayerData.OnNewCreatureInCollection"};
  Event<> OnCurrentPlanetChanged{"PlayerData.OnCurrentPlanetChanged"};
  // Expires when this record goes, so that a subscriber living longer knows not to unsubscribe.
  std::weak_ptr<void> Lifetime() const { return lifetime_; }

  // Derived.
  int MaxSpinsNumber() const;
  int& MaxSpinsBonus() { return PlanetsSave.MaxSpinsBonus; }
  int& SpinsUsed() { return PlanetsSave.SpinsUsed; }

  // Life cycle.
  void Init();
  void DefaultStart();
  // Takes over a loaded record (its parts move here); this record's subscriptions stay.
  void CopyPlayerFrom(PlayerData& other);
  void CallOnChanged();
  void CallOnMergeBonus();
  void CallOnNewCreatureInCollection(int creatureId);

  // Money. Both forms of AddMoney are one grant with one rule: coins, gems and spins (held
  // between 0 and the maximum) go to the player; event money goes to the current planet only when
  // it is an event planet, and is refused (with a log line) anywhere else, since a normal planet
  // can neither show nor spend it. With the grant's origin, gems also send the hard-money
  // analytics; without it nothing is sent. Every grant, refused or not, raises the change
  // notification.
  void AddMoney(MoneyType type, const BigInt& number) { Grant(type, number, nullptr); }
  void AddMoney(MoneyType type, const BigInt& number, GameCategory category, GameScreen screen,
                const std::string& itemId) {
    const MoneyOrigin origin{category, screen, itemId};
    Grant(type, number, &origin);
  }
  // Event money counts and is spent only where AddMoney puts it, on the current event planet.
  bool EnoughMoney(MoneyType type, const BigInt& number) const;
  bool EnoughMoney(const Price& price) const {
    return EnoughMoney(price.priceType, price.priceValue);
  }
  bool SpendMoney(MoneyType type, const BigInt& number, GameCategory category, GameScreen screen,
                  const std::string& itemId);
  bool SpendMoney(const Price& price, GameCategory category, GameScreen screen,
                  const std::string& itemId) {
    return SpendMoney(price.priceType, price.priceValue, category, screen, itemId);
  }

  // Epochs: the epochs that follow one (recursively; an id can repeat where paths meet), and
  // whether all of them are already on some planet, so the epoch can no longer be chosen.
  std::vector<int> getNextEpochs(int epochId) const;
  bool IsEpochLocked(int epochId) const;

  void ActivateSocialsButton();

  // The whole record as the save file's JSON (compact, keys in file order), appended to `out`.
  void WriteJson(std::string& out) const;
  // Reads a parsed save; throws SaveFormatError for a value of the wrong kind.
  void ReadJson(const nlohmann::json& document);

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.BigText("MoneySoftStr", self.MoneySoft);
    a.BigText("MoneyHardStr", self.MoneyHard);
    a.Count("SpinsNumber", self.SpinsNumber);
    a.Record("Timers", self.Timers);
    a.Record("PlanetsSave", self.PlanetsSave);
    a.Record("Missions", self.Missions);
    a.Record("TapChallengeSave", self.TapChallengeSave);
    a.Int("NoAds", self.NoAds);
    a.Int64("Version", self.Version);
    a.Int("GlobalVersion", self.GlobalVersion);
    // A record that is written has been loaded or started.
    a.Bool("Initialized", self.Initialized, true);
    a.WriteOnly("DefaultData", self.DefaultData);
  }

 private:
  struct MoneyOrigin {
    GameCategory category;
    GameScreen screen;
    const std::string& itemId;
  };
  void Grant(MoneyType type, const BigInt& number, const MoneyOrigin* origin);
  // Where the player's event money is now: the current planet when it is an event planet, else
  // nowhere (event money an older save left on a normal planet can be neither counted nor spent).
  PlanetSave* EventMoneyPlanet() const;

  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
  // Spins after adding `number`, held between 0 and the maximum.
  int SpinsAfterAdding(const BigInt& number) const;
};
