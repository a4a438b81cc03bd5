#include "game/state/MissionsSave.h"

#include "engine/io/Log.h"
#include "game/config/GameData.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"

bool MissionsSave::IsInProgress() const {
  if (!HasActiveMission()) return false;
  const PlayerTimer* t = StateServices::Player().Timers.GetTimerById(missionInProgress->timerId);
  return t != nullptr && !t->IsFinished();
}

void MissionsSave::CreateMission(int missionId) {
  // A mission still running or waiting to be collected stays: replacing it would lose its
  // rewards.
  if (HasActiveMission()) {
    engine::Log::Warning("missions: mission " + std::to_string(missionInProgress->missionId) +
                         " is not collected yet; mission " + std::to_string(missionId) +
                         " is not started");
    return;
  }
  PlayerData& player = StateServices::Player();
  const MissionData* mission = StateServices::Data().Missions.GetMission(missionId);
  MissionSave save;
  nextMissionSavedId = static_cast<int>(static_cast<unsigned>(nextMissionSavedId) + 1u);
  save.missionSaveId = nextMissionSavedId;
  save.missionId = missionId;
  // A mission missing from the table gets a timer that is over at once, rather than none.
  save.timerId = player.Timers.AddTimer(mission ? mission->durationSeconds : 0)->tId;
  missionInProgress = save;
  player.CallOnChanged();
}

void MissionsSave::FinishMission() {
  missionInProgress.reset();
  tutorialMissionComplete = 1;
  StateServices::Player().CallOnChanged();
}

void MissionsSave::MinusTime(int seconds) {
  if (!HasActiveMission()) return;
  PlayerData& player = StateServices::Player();
  PlayerTimer* t = player.Timers.GetTimerById(missionInProgress->timerId);
  if (!t) return;
  t->MinusSeconds(seconds);
  player.CallOnChanged();
}
