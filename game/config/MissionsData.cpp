/*
 * Loads the missions with their rewards and finds one by id. ReadJson fills the list, Init then
 * indexes it, and GetMission needs both, since it searches the list through that index.
 */
#include "game/config/MissionsData.h"

#include "game/config/JsonIn.h"

void MissionData::ReadJson(const JsonIn& in) {
  in.Get("id", id);
  in.Get("durationSeconds", durationSeconds);
  in.Get("missionName", missionName);
  in.GetList("rewards", rewards, [](const JsonIn& r, Reward& d) { d.ReadJson(r); });
}

void MissionsData::ReadJson(const JsonIn& in) {
  in.GetList("missions", missions, [](const JsonIn& m, MissionData& d) { d.ReadJson(m); });
}

void MissionsData::Init() {
  missionsById.Build(missions, &MissionData::id, ResourcePath, "missions", "id");
}

const MissionData* MissionsData::GetMission(int id) const {
  return missionsById.Find(missions, id);
}
