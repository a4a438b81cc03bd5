#pragma once
// UIMissionsList: the missions to choose from, one MissionListItem per mission id the scene data
// lists (the window's "items"). While the tutorial mission has never been collected only mission
// 1 is offered, under its own title; afterwards every other mission.
#include <vector>

#include "game/ui/UIBase.h"

namespace engine {
class Node;
}  // namespace engine
class MissionListItem;
struct WindowEntry;

class UIMissionsList : public UIBase {
 public:
  std::vector<MissionListItem*> items;
  engine::Node* simpleTitle = nullptr;
  engine::Node* tutorialTitle = nullptr;
  engine::Node* panel = nullptr;

  void Show() override;

  static void BuildView(engine::Node& node, const WindowEntry& entry);
};
