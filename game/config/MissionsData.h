#pragma once
// The missions table ("Data/Missions"): timed expeditions with rewards. Mission 1 is the
// tutorial mission, offered alone until it has been completed once.
#include <string>
#include <vector>

#include "game/config/IdIndex.h"
#include "game/config/Reward.h"

class JsonIn;

struct MissionData {
  int id = 0;
  int durationSeconds = 0;
  std::string missionName;  // localization key
  std::vector<Reward> rewards;

  void ReadJson(const JsonIn& in);
  // Every mission shows the same picture.
  static constexpr const char* IconPath = "MissionIcons/default";
};

struct MissionsData {
  static constexpr const char* ResourcePath = "Data/Missions";

  std::vector<MissionData> missions;

  void ReadJson(const JsonIn& in);
  void Init();

  // The mission, or nullptr.
  const MissionData* GetMission(int id) const;

 private:
  IdIndex<int> missionsById;
};
