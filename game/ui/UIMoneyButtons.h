#pragma once
// UIMoneyButtons: the money bar at the top of the screen: the coin balance (the planet's event
// money on an event planet, where the coin button leads nowhere), the gem balance, the income per
// second, the countdown of a running income booster (x4 before x2), the merge-bonus chest and
// the collection button. A completed merge bonus flies a gem into the bar and adds it a second
// later, unless the tap challenge takes the bonus's place.
#include <memory>

#include "game/ui/UIBase.h"

#include "engine/scene/Math.h"

namespace engine {
class Button;
class ParticleSystem;
class Text;
class Node;
class Image;
class RectTransform;
}  // namespace engine
class PlayerTimer;
struct WindowEntry;
class EventProgressBar;

class UIMoneyButtons : public UIBase {
 public:
  engine::Button* softBtn = nullptr;
  engine::Button* hardBtn = nullptr;
  engine::Button* collectionBtn = nullptr;
  engine::Node* softBtnImage = nullptr;
  engine::Text* softBalanceField = nullptr;
  engine::Text* hardBalanceField = nullptr;
  engine::Text* softSpeedField = nullptr;
  engine::Node* incomeBonusObject = nullptr;
  engine::Text* incomeBonusTimerField = nullptr;
  engine::Text* incomeBonusLabel = nullptr;
  engine::Node* mergeBonusChest = nullptr;
  engine::Image* mergeBonusFill = nullptr;
  // Gold sparkles that burst where a merge happened while the merge bonus counts merges.
  engine::ParticleSystem* mergeParticle = nullptr;
  engine::Node* eventProgressBar = nullptr;
  engine::Node* progressContainer = nullptr;
  EventProgressBar* eventProgress = nullptr;
  engine::RectTransform* hardMoneyFromBonus = nullptr;
  engine::RectTransform* hardMoneyObject = nullptr;

  std::shared_ptr<PlayerTimer> incomeBonusTimer;
  std::shared_ptr<PlayerTimer> incomeX4BonusTimer;
  bool incomeX2Active = false;
  bool incomeX4Active = false;

  void Init() override;
  void Show() override;
  void OnPlayerChanged();
  void OnIncomeSpeedChanged();
  void onMergeBonus();
  // After a merge at a board point: ten sparkles there, once the merge-bonus upgrade is bought.
  void CreateParticles(engine::Vec3 worldPosition);
  void Tick();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override { Tick(); }

 private:
  void RefreshMergeChest();
  bool initialized_ = false;
};
