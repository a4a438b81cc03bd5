#pragma once
// The small records kept inside a planet's save and beside it: killable creatures, creature
// purchases, upgrade progress, carnage state, game-event timers and tutorial flags. Their JSON
// keys are their field names, in the order of their field lists.
#include <cstdint>
#include <memory>
#include <string>

#include "game/config/UpgradeType.h"
#include "game/numbers/BigInt.h"
#include "game/state/PlayerTimer.h"

struct KillableCreatureSave {
  std::string guid;  // random GUID, 36-character text form
  int id = 0;        // killable-creature id
  int hp = 0;
  int maxHp = 0;
  int epochId = 0;  // epoch of the board it belongs to
  bool isOnCarnageMode = false;

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.String("guid", self.guid);
    a.Int("id", self.id);
    a.Count("hp", self.hp);
    a.Count("maxHp", self.maxHp);
    a.Int("epochId", self.epochId);
    a.Bool("isOnCarnageMode", self.isOnCarnageMode);
  }
};

struct CreaturesPurchaseSave {
  int id = 0;  // creature id
  int s = 0;   // purchases with soft money
  int h = 0;   // purchases with hard money

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.Int("id", self.id);
    a.Count("s", self.s);
    a.Count("h", self.h);
  }
};

struct UpgradeProgressData {
  UpgradeType upgradeType = UpgradeType::BubbleTime;
  int upgradeIndex = 0;  // steps taken; 0 = none
  int timerId = 0;       // the step in progress

  // upgradeIndex - 1 while the step's timer runs, else upgradeIndex.
  int RealUpgradeIndex() const;
  bool IsUpgradeInProgress() const { return upgradeIndex != RealUpgradeIndex(); }

  // An upgrade type this version does not know drops the entry alone, as unknown ids do
  // elsewhere.
  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.KnownEnum("upgradeType", self.upgradeType, "an upgrade type this game lacks");
    a.Count("upgradeIndex", self.upgradeIndex);
    a.Int("timerId", self.timerId);
  }
};

struct CarnageSave {
  int carnageModificatorLevel = 1;
  BigInt carnageCurrentScore;  // saved as carnageCurrentScoreStr

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.Count("carnageModificatorLevel", self.carnageModificatorLevel);
    a.BigText("carnageCurrentScoreStr", self.carnageCurrentScore);
  }
};

// The timer of a game event; held here, not in the player's timer list.
struct GameEventTimer {
  std::shared_ptr<PlayerTimer> timer;
  int planetId = 0;
  int eventId = 0;

  bool IsActive() const { return timer && !timer->IsFinished(); }

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.Nullable("timer", self.timer);
    a.Int("planetId", self.planetId);
    a.Int("eventId", self.eventId);
  }
};

struct TutorSave {
  bool isEventTutorShown = false;
  bool isDropPodTutorShow = false;
  bool isEventMapTutorShow = false;

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.Bool("isEventTutorShown", self.isEventTutorShown);
    a.Bool("isDropPodTutorShow", self.isDropPodTutorShow);
    a.Bool("isEventMapTutorShow", self.isEventMapTutorShow);
  }
};
