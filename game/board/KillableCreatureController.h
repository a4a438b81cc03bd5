#pragma once
// KillableCreatureController: one killable creature (a monster of an event planet) on the board
// model. Its guid names its saved record, which keeps its hit points, so a half-beaten monster
// stays half-beaten. A tap deals the planet's player damage (a fifth of the taps hit twice as
// hard). RemoveCreature(cleaning) pays the kill reward unless the board is only being cleared,
// deletes the saved record and raises onCreatureRemoved.
#include <functional>
#include <memory>
#include <string>

#include "game/core/Event.h"
#include "game/numbers/BigInt.h"

struct KillableCreatureData;
class EpochController;

class KillableCreatureController : public std::enable_shared_from_this<KillableCreatureController> {
 public:
  // One tap's damage.
  struct Hit {
    int damage = 0;
    bool critical = false;
  };

  int creatureId = 0;
  std::string guid;
  int hp = 0;
  int maxHp = 0;
  bool isCarnage = false;
  const KillableCreatureData* creatureData = nullptr;
  EpochController* epoch = nullptr;
  Event<> onCreatureRemoved{"KillableCreatureController.onCreatureRemoved"};

  void Init(const std::string& guid, int creatureId, bool isCarnage, EpochController* epoch,
            std::function<void(KillableCreatureController&, bool cleaning)> leave = nullptr);
  // Reads the hit points from the saved record; false without a planet.
  bool LoadHp();
  // Sets the hit points, kept between 0 and the maximum.
  void SetHp(int newHp);
  // hp over maxHp, 0 without a maximum.
  float HpFraction() const;
  // Deals one tap of damage and writes the hit points to the saved record.
  Hit TakeHit();
  bool IsDead() const { return hp <= 0; }
  // The soft money of the event a kill pays at the current enemies level.
  BigInt KillReward() const;
  void RemoveCreature(bool cleaning);

 private:
  std::function<void(KillableCreatureController&, bool cleaning)> leave_;
};
