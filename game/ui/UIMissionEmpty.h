#pragma once
// UIMissionEmpty: the missions window while no mission is chosen; its button opens the list.
// OpenMissions is what the map's missions button does: the running (or finished) mission when
// there is one, else this window.
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
struct WindowEntry;

class UIMissionEmpty : public UIBase {
 public:
  engine::Button* chooseBtn = nullptr;

  void Init() override;
  static void OpenMissions();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
