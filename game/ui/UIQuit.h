#pragma once
// UIQuit: the back key's last resort, asking whether to leave the game. Yes quits the
// application (the save is written on the way out); No closes the question.
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
struct WindowEntry;

class UIQuit : public UIBase {
 public:
  engine::Button* yesBtn = nullptr;
  engine::Button* noBtn = nullptr;

  void Init() override;

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
