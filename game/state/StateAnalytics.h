#pragma once
// The analytics calls that the player record, the planets and the rewards make, behind a small
// interface. The analytics manager implements it once it exists; until then the default sends
// nothing, which is also what several of these operations do for good (hard, soft and event
// money are accepted and dropped by the analytics layer).
//
// Set the receiver with StateAnalytics::Set; the game's calls go to StateAnalytics::Get().
#include <string>

#include "game/config/BoosterType.h"
#include "game/config/UpgradeType.h"
#include "game/numbers/BigInt.h"
#include "game/state/GameCategory.h"
#include "game/state/GameScreen.h"

class IStateAnalytics {
 public:
  virtual ~IStateAnalytics() = default;

  // Hard money added (positive) or spent (negative).
  virtual void SendHardEvent(GameCategory, GameScreen, const std::string& /*itemId*/,
                             int /*value*/) {}
  // Soft money spent.
  virtual void SendSoftEvent(GameCategory, GameScreen, const std::string& /*itemId*/,
                             const BigInt& /*value*/) {}
  // Event money spent.
  virtual void SendGameEventSoftEvent(GameCategory, GameScreen, const std::string& /*itemId*/,
                                      const BigInt& /*value*/) {}
  // "planet_unlock": a planet record was added.
  virtual void SendPlanetUnlockEvent(int /*planetId*/) {}
  // "moster_unlock": a creature entered a planet's collection for the first time.
  virtual void SendMonsterUnlockEvent(int /*monsterId*/, int /*planetId*/, int /*monsterRank*/) {}
  // "level_unlock": an epoch was opened on a planet (its start epoch included).
  virtual void SendEpochUnlockEvent(int /*epochId*/, int /*planetId*/) {}
  // "upgrade_purchse": an upgrade went up to `level`.
  virtual void SendUpgradeEvent(UpgradeType, int /*level*/, int /*planetId*/) {}
  // "booster_purchase": a booster was bought with in-game money, after the price was paid.
  virtual void SendBoosterEvent(BoosterType) {}
  // "common_error".
  virtual void SendErrorAction(const std::string& /*action*/, const std::string& /*message*/) {}
};

class StateAnalytics {
 public:
  // The receiver in use; a do-nothing one until Set.
  static IStateAnalytics& Get();
  // nullptr returns to the do-nothing receiver. The receiver must outlive its use.
  static void Set(IStateAnalytics* receiver);
};
