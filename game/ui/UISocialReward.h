#pragma once
// UISocialReward: gems for following the game on the social networks, one SocialButton per
// network the scene data lists (each shown only in its languages). Opened from the main
// screen's gift button with its close button at once, or on its own (the main screen, the
// new-creature window) with the close button only after 2 seconds. Any of its buttons closes it.
#include <vector>

#include "game/ui/UIBase.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
class SocialButton;
struct WindowEntry;

class UISocialReward : public UIBase {
 public:
  static constexpr float kCloseButtonDelay = 2.0f;
  static constexpr int kRewardInText = 10;

  std::vector<SocialButton*> buttons;
  engine::Text* rewardField = nullptr;
  engine::Node* closeBtn = nullptr;
  float closeBtnTimer = 0;
  engine::Node* panel = nullptr;

  void Init() override;
  void Show(bool withCloseBtn);
  using UIBase::Show;
  void ShowButtonForm() { Show(true); }
  void ShowAutomaticForm() { Show(false); }
  void Tick(float deltaTime);

  // The buttons of a window from its scene data: one "NETWORK BONUS LANGUAGES" item each
  // ("VK 10 Russian", "FB 10 *"), stacked on `parent`.
  static std::vector<SocialButton*> BuildButtons(engine::Node* parent, const WindowEntry& entry,
                                                 float width);
  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;

 private:
  bool wired_ = false;
};
