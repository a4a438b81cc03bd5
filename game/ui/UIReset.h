#pragma once
// UIReset: the confirmation of the full reset of progress, opened from the settings. No closes
// it. Yes closes it and the settings, hides the tutorial hand, puts up the loading screen and,
// one second later, replaces the scene with "ResetScene", whose ResetProcess wipes the game and
// starts a new one.
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
struct WindowEntry;

class UIReset : public UIBase {
 public:
  static constexpr float kWaitSeconds = 1.0f;

  engine::Button* yesBtn = nullptr;
  engine::Button* noBtn = nullptr;

  void Init() override;
  void Yes();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
  bool resetting_ = false;
};
