#pragma once
// UICarnageReward: the battle's payout: the score as event money, or twice the score for a
// watched video. It pays once per battle.
#include "game/numbers/BigInt.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
class Image;
}  // namespace engine
struct WindowEntry;

class UICarnageReward : public UIBase {
 public:
  static constexpr const char* kDoublePlacement = "carnage_mode_2x";

  BigInt score;
  engine::Text* scoreField = nullptr;
  engine::Image* coinIcon = nullptr;
  engine::Button* takeBtn = nullptr;
  engine::Button* takeTwiceBtn = nullptr;

  void Init() override;
  void Show(const BigInt& amount);
  using UIBase::Show;
  // Takes the score (also the back key's action).
  void TakeAction();
  void OnTakeTwice();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  void Pay(int times, const char* itemId);
  bool wired_ = false;
  bool paid_ = true;
};
