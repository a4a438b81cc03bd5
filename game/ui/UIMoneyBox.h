#pragma once
// UIMoneyBox: after a shorter absence (more than 300 s, less than the welcome back's
// MinSecondsToFire), the income of the time away held to the money box capacity of the current
// planet; on an event planet it pays the event's money, held to the capacity at step 2. Take
// pays the amount (so does the back key); Take x2 asks for the rewarded video "money_box" and
// pays twice the amount when it has been watched.
//
// While the window is open a further check leaves it as it is, so what is paid, once or twice,
// is always the amount on screen; a video that ends after the box was taken pays nothing more.
#include "game/config/MoneyType.h"
#include "game/numbers/BigInt.h"
#include "game/ui/AbsenceIncome.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
class AbsenceLinesView;
struct WindowEntry;

class UIMoneyBox : public UIBase {
 public:
  static constexpr const char* kAdPlacement = "money_box";

  engine::Text* totalRewardField = nullptr;
  engine::Text* doubleRewardField = nullptr;
  engine::Button* takeBtn = nullptr;
  engine::Button* takeX2Btn = nullptr;
  AbsenceLinesView* lines = nullptr;
  engine::Node* panel = nullptr;
  BigInt totalMoney;
  MoneyType moneyType = MoneyType::Soft;
  AbsenceIncome income;

  void Init() override;
  void Check();
  // Takes the amount without the video (the take button and the back key).
  void TakeAction();
  void TakeX2Action();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  void Pay(const BigInt& amount, const char* item);
  bool wired_ = false;
  // Counts the openings, so a video's reward knows whether its box is still the open one.
  int opening_ = 0;
};
