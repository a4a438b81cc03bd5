#pragma once
// UITapChallengeLost: the lost tap challenge. Take closes it (a moment for an interstitial) and
// pays nothing; the second chance, after a rewarded video, reopens the challenge with the score
// and target it ended on for the table's extra time. A shield catches the taps of a finger still
// tapping when the window opens.
#include "game/state/TapChallengeResult.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
class AntiClick;
struct WindowEntry;

class UITapChallengeLost : public UIBase {
 public:
  static constexpr const char* kPlacement = "tap_challenge_try_again";
  engine::Button* takeBtn = nullptr;
  engine::Button* retryBtn = nullptr;
  engine::Text* retryField = nullptr;
  engine::Text* scoreField = nullptr;
  AntiClick* antiClick = nullptr;
  TapChallengeResult result;

  void Init() override;
  void Show(const TapChallengeResult& lost);
  using UIBase::Show;
  void TakeAction();
  void RetryAction();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
