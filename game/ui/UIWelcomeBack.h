#pragma once
// UIWelcomeBack: after a long absence, the soft income of the time away. The check runs when the
// game scene has loaded and whenever the game clock is read again outside the loading screen;
// it opens the window when the absence, held to MoneyBoxMultiplayer times the money box
// capacity, reaches MinSecondsToFire and the amount is positive. Take adds the amount as coins
// and keeps interstitials away for 300 s.
//
// While the window is open a further check leaves it as it is: the amount paid is always the
// one on screen.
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

class UIWelcomeBack : public UIBase {
 public:
  static constexpr float kNoInterstitialSeconds = 300;

  engine::Text* totalRewardField = nullptr;
  engine::Button* takeBtn = nullptr;
  AbsenceLinesView* lines = nullptr;
  engine::Node* panel = nullptr;
  BigInt totalMoney;
  AbsenceIncome income;

  void Init() override;
  void Check();
  void Take();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
