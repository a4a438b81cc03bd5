#include "game/config/MissionsData.h"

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
  missionsById.clear();
  for (size_t i = 0; i < missions.size(); ++i) {
    auto [it, added] = missionsById.emplace(missions[i].id, i);
    if (!added) {
      JsonIn::Fail(ResourcePath, JsonIn::IndexPath("missions", i) + ".id",
                   "duplicate id " + std::to_string(missions[i].id) + " (also at " +
                       JsonIn::IndexPath("missions", it->second) + ")");
    }
  }
}

const MissionData* MissionsData::GetMission(int id) const {
  auto it = missionsById.find(id);
  return it == missionsById.end() ? nullptr : &missions[it->second];
}
