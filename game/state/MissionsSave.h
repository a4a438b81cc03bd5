#pragma once
// The mission in progress and the mission counters (field `Missions` of the player record).
#include <optional>

class SaveJsonWriter;
class SaveJsonReader;

struct MissionSave {
  int missionSaveId = 0;  // serial number; 0 means no mission
  int missionId = 0;      // id in the missions table
  int timerId = 0;        // its player timer
};

class MissionsSave {
 public:
  std::optional<MissionSave> missionInProgress;
  int nextMissionSavedId = 0;  // last serial number handed out
  int tutorialMissionComplete = 0;

  // True until a first mission has been finished.
  bool IsTutorial() const { return tutorialMissionComplete == 0; }
  bool HasActiveMission() const {
    return missionInProgress.has_value() && missionInProgress->missionSaveId != 0;
  }
  // Active, and its timer exists and has seconds left.
  bool IsInProgress() const;
  // Starts a mission of the missions table with a timer of its duration; nothing while another
  // one has not been collected.
  void CreateMission(int missionId);
  void FinishMission();
  // A skip of the mission's wait.
  void MinusTime(int seconds);

  void WriteJson(SaveJsonWriter& w) const;
  void ReadJson(const SaveJsonReader& r);
};
