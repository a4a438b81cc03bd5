#pragma once
// UIGame: the main game screen over the board: the bottom panel with the buttons to the
// creature shop, the upgrades, the boosters and the map, the column of optional buttons on the
// right (slot machine, social gift, chest), the bubble indicator, the epoch strip, the
// coin-booster offer and the markers of running boosters.
//
// On the first planet the four big buttons unlock one by one (creatures once something is for
// sale, upgrades once one is available, boosters and the map once their creatures were
// discovered); on every other planet they are always there. Each of them wears a badge when its
// planet's value (creatures on sale, upgrades available, the boosters and map creatures owned)
// changed since last seen; nothing already owned at start lights up, and only a click on the
// button puts the badge out. The badge memories live for the run only.
//
// Once a second it also checks whether the event of an event planet has run out, and opens the
// event-lost window when no busy window is in the way.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Text;
class Node;
}  // namespace engine
class UIBuyCreatureButton;
class UIBubbleProgress;
class UIEventBubbleProgress;
class GameEventVictoryParticles;
class EpochsList;
class CoinsBoosterButton;
class PlayerTimer;
class ChestButton;
struct WindowEntry;

class UIGame : public UIBase {
 public:
  engine::Node* bottomPanel = nullptr;
  engine::Button* creaturesBtn = nullptr;
  engine::Button* upgradesBtn = nullptr;
  engine::Button* boostersBtn = nullptr;
  engine::Button* mapBtn = nullptr;
  engine::Node* bottomEventPanel = nullptr;
  UIBuyCreatureButton* buyCreaturesBtnSoft = nullptr;
  engine::Button* buyCreaturesBtnHard = nullptr;
  engine::Button* eventUpgradeBtn = nullptr;
  engine::Button* eventMapBtn = nullptr;
  engine::Button* slotsBtn = nullptr;
  engine::Text* slotsNumberField = nullptr;
  engine::Button* socialsBtn = nullptr;
  engine::Text* socialsBtnTimer = nullptr;
  engine::Button* carnageBtn = nullptr;
  // The flying chest and its button.
  ChestButton* chestButton = nullptr;
  engine::Button* chestBtn = nullptr;
  engine::Node* creaturesBonusObject = nullptr;
  engine::Text* creaturesBonusTimerField = nullptr;
  CoinsBoosterButton* coinsBoosterButton = nullptr;
  EpochsList* epochsList = nullptr;
  engine::Node* attentionCreatures = nullptr;
  engine::Node* attentionUpgrades = nullptr;
  engine::Node* attentionBoosters = nullptr;
  engine::Node* attentionMap = nullptr;
  engine::Node* slotsAttention = nullptr;
  engine::Node* rightPanel = nullptr;
  UIBubbleProgress* bubbleProgress = nullptr;
  engine::Node* eventBubbleProgress = nullptr;
  engine::Button* eventBubbleButton = nullptr;
  engine::Node* eventVictoryParticles = nullptr;
  GameEventVictoryParticles* victoryParticles = nullptr;
  UIEventBubbleProgress* eventBubble = nullptr;
  engine::Node* eventOfferButton = nullptr;

  // Installed by the game loop: tries to release a bubble and says whether it did.
  std::function<bool()> OnBubbleSpawnButtonPressed;
  bool socialsShown = false;
  int lastSpinsNumberUpdate = -1;
  std::optional<std::map<int, int>> creaturesAttentionDic;
  std::optional<std::map<int, int>> upgradesAttentionDic;
  std::optional<std::map<int, bool>> boostersAttentionDic;
  std::optional<std::map<int, bool>> mapAttentionDic;
  std::shared_ptr<PlayerTimer> creaturesBoosterTimer;
  float lastTimerChecked = 0;

  void Init() override;
  void Show() override;
  void RunEventParticles();
  void HideAttentionMap();
  void OnPlayerChanged();
  // One frame of `deltaTime` seconds (Update calls it).
  void Tick(float deltaTime);

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;

 private:
  void UpdateBadges();
  void CheckEventTimeOut();
  bool initialized_ = false;
};
