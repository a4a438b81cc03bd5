#pragma once
// The small records kept inside a planet's save and beside it: killable creatures, creature
// purchases, upgrade progress, carnage state, game-event timers and tutorial flags. Their JSON
// keys are their field names, in the order below.
#include <cstdint>
#include <memory>
#include <string>

#include "game/config/UpgradeType.h"
#include "game/numbers/BigInt.h"
#include "game/state/PlayerTimer.h"

class SaveJsonWriter;
class SaveJsonReader;

struct KillableCreatureSave {
  std::string guid;  // random GUID, 36-character text form
  int id = 0;        // killable-creature id
  int hp = 0;
  int maxHp = 0;
  int epochId = 0;  // epoch of the board it belongs to
  bool isOnCarnageMode = false;

  void WriteJson(SaveJsonWriter& w) const;
  void ReadJson(const SaveJsonReader& r);
};

struct CreaturesPurchaseSave {
  int id = 0;  // creature id
  int s = 0;   // purchases with soft money
  int h = 0;   // purchases with hard money

  void WriteJson(SaveJsonWriter& w) const;
  void ReadJson(const SaveJsonReader& r);
};

struct UpgradeProgressData {
  UpgradeType upgradeType = UpgradeType::BubbleTime;
  int upgradeIndex = 0;  // steps taken; 0 = none
  int timerId = 0;       // the step in progress

  // upgradeIndex - 1 while the step's timer runs, else upgradeIndex.
  int RealUpgradeIndex() const;
  bool IsUpgradeInProgress() const { return upgradeIndex != RealUpgradeIndex(); }

  void WriteJson(SaveJsonWriter& w) const;
  // False for an upgrade type this version does not know (the entry is then dropped).
  bool ReadJson(const SaveJsonReader& r);
};

struct CarnageSave {
  int carnageModificatorLevel = 1;
  BigInt carnageCurrentScore;  // saved as carnageCurrentScoreStr

  void WriteJson(SaveJsonWriter& w) const;
  void ReadJson(const SaveJsonReader& r);
};

// The timer of a game event; held here, not in the player's timer list.
struct GameEventTimer {
  std::shared_ptr<PlayerTimer> timer;
  int planetId = 0;
  int eventId = 0;

  bool IsActive() const { return timer && !timer->IsFinished(); }

  void WriteJson(SaveJsonWriter& w) const;
  void ReadJson(const SaveJsonReader& r);
};

struct TutorSave {
  bool isEventTutorShown = false;
  bool isDropPodTutorShow = false;
  bool isEventMapTutorShow = false;

  void WriteJson(SaveJsonWriter& w) const;
  void ReadJson(const SaveJsonReader& r);
};
