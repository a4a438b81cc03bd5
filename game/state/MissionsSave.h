#pragma once
// The mission in progress and the mission counters (field `Missions` of the player record).
#include <optional>

struct MissionSave {
  int missionSaveId = 0;  // serial number; 0 means no mission
  int missionId = 0;      // id in the missions table
  int timerId = 0;        // its player timer

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.Int("missionSaveId", self.missionSaveId);
    a.Int("missionId", self.missionId);
    a.Int("timerId", self.timerId);
  }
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

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.Nullable("missionInProgress", self.missionInProgress);
    a.Int("nextMissionSavedId", self.nextMissionSavedId);
    a.Int("tutorialMissionComplete", self.tutorialMissionComplete);
  }
};
