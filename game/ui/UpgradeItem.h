#pragma once
// UpgradeItem: one row of an upgrades window. It shows one upgrade kind of the current planet:
// the value now and after the next step, and buys that step for coins (or the event's money) or
// gems. A bought step takes time: until its timer runs out the row shows the time left and two
// ways to shorten it, an ad that takes skipSecondsByVideo seconds off and gems that finish it at
// once (one gem per skipSecondsByOneHard seconds left, at least one). The level counts only once
// the step is complete, so a step in progress cannot be bought again.
//
// Used by UIUpgrades (normal planets) and UIEventUpgrades (event planets).
//
// Making a row:
//   UpgradeItem* row = UpgradeItem::Build(listNode, UpgradeType::Magnet);  // the look
//   row->Init();      // once the configuration exists: looks up the upgrade
//   row->UpdateUI();  // whenever it should refresh (the windows: on show and every frame)
// Build adds a child to `listNode` (a vertical layout list) with the parts below; a row made by
// other means works too as long as its node has them, by these paths:
//   "Button-purchase soft", "Button-purchase hard"  the buy buttons, each with a child "Text"
//   "Text-values"                                    the progress text ("10 => 9")
//   "Timer"                                          shown while a step runs; "Timer/Text" is
//                                                    the time left
//   "Timer/Button-purchase soft"                     skip by ad
//   "Timer/Button-purchase hard" + "/Text"           skip by gems and its price
//   "BadConditions" with "Layout/Text-1", "Layout/Text-2"  what the next step still needs
// and, optional: "Timer/Button-purchase soft/Text" (what one ad takes off), "Max" (shown once
// maxed) and "Attention".
#include <string>

#include "engine/scene/Component.h"
#include "game/config/UpgradeType.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
struct UpgradeData;
struct UpgradeStep;
struct UpgradeConditionContext;
class PlanetSave;

class UpgradeItem : public engine::Component {
 public:
  // The row's look under `parent`, with the component on it (its parts already found).
  static UpgradeItem* Build(engine::Node& parent, UpgradeType type);

  UpgradeType upgradeType = UpgradeType::BubbleTime;
  engine::Node* attention = nullptr;
  // Looked up in Init: the tap challenge's merge bonus stands for the plain merge bonus while
  // the tap challenge is off.
  const UpgradeData* upgradeData = nullptr;

  engine::Button* purchaseSoftBtn = nullptr;
  engine::Button* purchaseHardBtn = nullptr;
  engine::Text* purchaseSoftField = nullptr;
  engine::Text* purchaseHardField = nullptr;
  engine::Text* valuesField = nullptr;
  engine::Node* timerObject = nullptr;
  engine::Text* timerField = nullptr;
  engine::Button* skipAdsBtn = nullptr;
  engine::Text* skipAdsField = nullptr;  // optional: the seconds one ad takes off
  engine::Button* skipHardBtn = nullptr;
  engine::Text* skipHardField = nullptr;
  engine::Node* badConditions = nullptr;
  engine::Text* conditionText1 = nullptr;
  engine::Text* conditionText2 = nullptr;
  engine::Node* maxObject = nullptr;

  void Init();
  void UpdateUI();
  // Offered on the current planet: its collection holds the upgrade's creature (bubble time is
  // offered at once from the second planet on); the plain merge bonus gives way to the tap
  // challenge's while the tap challenge is on.
  bool IsUnlocked() const;

  // The buy buttons: spends the next step's price and starts its timer. Nothing while a step is
  // in progress, when maxed or when the step's conditions do not hold; short of coins the shop
  // opens at its coins, short of gems at its gems.
  void Purchase();
  // The skip buttons.
  void SkipByAds();
  void SkipByHard();

  // The kind the row's progress is saved under (the upgrade it stands for).
  UpgradeType ProgressType() const;

  // Gems that finish a step with `secondsLeft` to go: one per `secondsPerGem` (whole), at
  // least one. A divisor below 1 counts as 1.
  static int SkipPrice(int secondsLeft, int secondsPerGem);
  // The progress text at completed level `real`: "not_purchased" (localized) for the money box,
  // the magnet and the merge bonus before their first step; the money box in hours ("1h => 2h");
  // every other kind as numbers ("10 => 9"); only the value once maxed.
  static std::string ProgressText(const UpgradeData& upgrade, int real, bool maxed);
  // What the step's conditions are checked against: the player's collection and the current
  // planet's completed levels.
  static UpgradeConditionContext ConditionContext();

 protected:
  void Awake() override;

 private:
  void FindParts();
  void Wire();
  PlanetSave* Planet() const;
  bool wired_ = false;
};
