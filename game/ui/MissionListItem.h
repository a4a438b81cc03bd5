#pragma once
// MissionListItem: one row of the missions list, for the mission id the scene data gives it: the
// mission's name, picture, duration ("00h 15m 00s") and reward chips, and a start button that
// sends the creatures on it and opens the running mission.
#include "engine/scene/Component.h"
#include "game/ui/MissionRewardMarkers.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class MissionListItem : public engine::Component {
 public:
  int missionId = 0;
  engine::Button* startBtn = nullptr;
  engine::Text* timeField = nullptr;
  engine::Text* nameField = nullptr;
  engine::Image* iconImage = nullptr;
  MissionRewardMarkers rewards;

  // Shown in the tutorial only for mission 1, and afterwards for every mission but 1 (and never
  // for an id the missions table lacks).
  bool Visible(bool tutorial) const;
  void Refresh();
  void StartMission();

  // The duration as the mission windows write it: whole hours, minutes and seconds, two digits
  // each ("00h 15m 00s", "100h 00m 00s").
  static std::string FormatDuration(int64_t seconds);

  static MissionListItem* Build(engine::Node* parent, int missionId, float width);

 private:
  bool wired_ = false;
};
