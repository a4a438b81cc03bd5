#pragma once
// UINoSpace: the notice that a creature found no room because its epoch's board is full. OK
// closes the creature shop and the notice, then switches the board to the full epoch.
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
struct WindowEntry;

class UINoSpace : public UIBase {
 public:
  engine::Button* okBtn = nullptr;
  int epochId = 0;

  void Init() override;
  void Show(int epoch);
  using UIBase::Show;
  void OnOk();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
