/*
 * An upgrade step counts as taken once its timer has run out or is no longer found.
 */
#include "game/state/PlanetRecords.h"

#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"

int UpgradeProgressData::RealUpgradeIndex() const {
  const PlayerTimer* t = StateServices::Player().Timers.GetTimerById(timerId);
  if (t != nullptr && t->SecondsLeft() > 0) return upgradeIndex - 1;
  return upgradeIndex;
}
