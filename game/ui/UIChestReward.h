#pragma once
// UIChestReward: the chest's reward, shown by the roulette. The reward is decided when the
// window opens: the chest item with id 3 until a chest reward has ever been taken, then a
// weighted draw that avoids repeating the previous chest. Spin turns the roulette, which stops
// on the decided reward; Take grants it.
//
// The reward was paid for (the free chest or a video), so leaving by the back key grants it
// too, once, instead of dropping it.
#include "game/core/PrefKeys.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class Roulette;
struct ChestItem;
struct WindowEntry;

class UIChestReward : public UIBase {
 public:
  // The device preference marking that a chest reward was taken.
  static constexpr const char* kRewardTakenKey = PrefKeys::kChestRewardTaken;
  static constexpr int kFirstRewardId = 3;

  engine::Button* okBtn = nullptr;
  engine::Button* spinButton = nullptr;
  Roulette* roulette = nullptr;
  const ChestItem* targetReward = nullptr;

  void Init() override;
  void Show() override;
  void OnSpin();
  void OnOk();
  // The back key: takes the decided reward and closes.
  void BackAction();
  bool Granted() const { return granted_; }

  // The reward a new chest holds (the first rule, then the weighted draw; nullptr for an empty
  // chest table).
  static const ChestItem* DecideReward();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  void OnRouletteFinished();
  void Grant();
  bool wired_ = false;
  bool granted_ = false;
};
