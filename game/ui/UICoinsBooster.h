#pragma once
// UICoinsBooster: the coin-booster offer of the main screen. For a watched ad ("gold_booster")
// it doubles the income for incomeX2Seconds, or, while the double income runs, quadruples it
// for incomeX4Seconds (the two never stack: x4 replaces x2 while it lasts). It does not open
// while the x4 booster runs.
//
// The offer is fixed when the window opens: the ad pays what the window showed, even if the
// x2 booster started or ended while the ad played.
#include "game/config/BoosterType.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
struct WindowEntry;

class UICoinsBooster : public UIBase {
 public:
  engine::Text* timeField = nullptr;
  engine::Text* forTimeField = nullptr;
  engine::Text* descField = nullptr;
  engine::Node* x2Part = nullptr;
  engine::Node* x4Part = nullptr;
  engine::Button* takeBtn = nullptr;
  // What the open window offers: Income (x2) or IncomeX4.
  BoosterType offer = BoosterType::Income;

  void Init() override;
  void Show() override;
  // The take button: the ad, then the booster.
  void Take();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
