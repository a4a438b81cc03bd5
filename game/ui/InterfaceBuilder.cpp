/*
 * Turns the window list of the scene data into a live node tree: a table maps each class name to a
 * factory, and BuildInterface runs the factory on a freshly prepared node for each entry. The
 * tutorial layers, the money bonus and the save notice are then added under the same root. Order
 * matters throughout, because the order of siblings decides what covers what, and the root stays
 * inactive until the whole tree is in place.
 */
#include "game/ui/InterfaceBuilder.h"
#include "game/ui/UISaveNotice.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BuyCreatureTutorial.h"
#include "game/ui/GameEventTutorial.h"
#include "game/ui/HardMoneyBonus.h"
#include "game/ui/MissionTutorial.h"
#include "game/ui/PlanetsTutorial.h"
#include "game/ui/PopupSound.h"
#include "game/ui/TutorialOverlay.h"
#include "game/ui/TutorialPanel.h"
#include "game/ui/UIAdsEvolve.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UIBank.h"
#include "game/ui/UICarnageIndicator.h"
#include "game/ui/UICarnagePanel.h"
#include "game/ui/UICarnageReward.h"
#include "game/ui/UIChestOpen.h"
#include "game/ui/UIChestReward.h"
#include "game/ui/UICoinsBooster.h"
#include "game/ui/UICollection.h"
#include "game/ui/UICore.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIEventUpgrades.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIGameEventLost.h"
#include "game/ui/UIGameEventVictoryPanel.h"
#include "game/ui/UIGameEventWelcomePanel.h"
#include "game/ui/UIInstagramReward.h"
#include "game/ui/UIInstertialRewardChoose.h"
#include "game/ui/UIInstertialRewardRandom.h"
#include "game/ui/UILoader.h"
#include "game/ui/UIMap.h"
#include "game/ui/UIMissionActive.h"
#include "game/ui/UIMissionEmpty.h"
#include "game/ui/UIMissionRewards.h"
#include "game/ui/UIMissionsList.h"
#include "game/ui/UIMoneyBox.h"
#include "game/ui/UIMoneyButtons.h"
#include "game/ui/UINewCreature.h"
#include "game/ui/UINewEpoch.h"
#include "game/ui/UINextEpochChoose.h"
#include "game/ui/UINoSpace.h"
#include "game/ui/UINotEnoughMoney.h"
#include "game/ui/UIQuit.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UIReset.h"
#include "game/ui/UISaveTransfer.h"
#include "game/ui/UISettings.h"
#include "game/ui/UISlots.h"
#include "game/ui/UISocialReward.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UITapChallenge.h"
#include "game/ui/UITapChallengeLost.h"
#include "game/ui/UITapChallengeVictory.h"
#include "game/ui/UIUpgrades.h"
#include "game/ui/UIVipDailyReward.h"
#include "game/ui/UIWelcomeBack.h"

namespace {

using Factory = std::function<UIBase*(engine::Node& node, const WindowEntry& entry)>;

// Makes the factory for one window class. The component is added before BuildView runs, so a
// static BuildView that takes the node and the entry can find its window on the node and fill in
// its fields. T must derive from UIBase for the returned pointer to convert; BuildView itself may
// be inherited, as a plain window class with an empty body needs.
template <class T>
Factory With() {
  return [](engine::Node& node, const WindowEntry& entry) -> UIBase* {
    T* w = node.AddComponent<T>();
    T::BuildView(node, entry);
    return w;
  };
}

// The table is a function-local static, built on the first call and shared by the builder and
// IsKnownWindowClass, so both agree on which names exist. A new window class needs a line here
// before scene data can name it; the key must match the data's className exactly, including its
// case and odd spellings.
const std::map<std::string, Factory, std::less<>>& Factories() {
  static const std::map<std::string, Factory, std::less<>> factories = {
      {"UILoader", With<UILoader>()},
      {"UIGame", With<UIGame>()},
      {"UIMoneyButtons", With<UIMoneyButtons>()},
      {"UICreatures", With<UICreatures>()},
      {"UINoSpace", With<UINoSpace>()},
      {"UINotEnoughMoney", With<UINotEnoughMoney>()},
      {"UIAdsLoading", With<UIAdsLoading>()},
      {"UIBank", With<UIBank>()},
      {"UISlots", With<UISlots>()},
      {"UIMap", With<UIMap>()},
      {"UIGameEventWelcomePanel", With<UIGameEventWelcomePanel>()},
      {"UIGameEventVictoryPanel", With<UIGameEventVictoryPanel>()},
      {"UIGameEventLost", With<UIGameEventLost>()},
      {"UIEventUpgrades", With<UIEventUpgrades>()},
      {"UIUpgrades", With<UIUpgrades>()},
      {"UIMissionEmpty", With<UIMissionEmpty>()},
      {"UIMissionsList", With<UIMissionsList>()},
      {"UIMissionActive", With<UIMissionActive>()},
      {"UIMissionRewards", With<UIMissionRewards>()},
      {"UIChestOpen", With<UIChestOpen>()},
      {"UIChestReward", With<UIChestReward>()},
      {"UIInstertialRewardRandom", With<UIInstertialRewardRandom>()},
      {"UIInstertialRewardChoose", With<UIInstertialRewardChoose>()},
      {"UIMoneyBox", With<UIMoneyBox>()},
      {"UIWelcomeBack", With<UIWelcomeBack>()},
      {"UIReset", With<UIReset>()},
      {"UIVipDailyReward", With<UIVipDailyReward>()},
      {"UICollection", With<UICollection>()},
      {"UINewCreature", With<UINewCreature>()},
      {"UINewEpoch", With<UINewEpoch>()},
      {"UINextEpochChoose", With<UINextEpochChoose>()},
      {"UISettings", With<UISettings>()},
      {"UISaveTransfer", With<UISaveTransfer>()},
      {"UIRateUs", With<UIRateUs>()},
      {"UIQuit", With<UIQuit>()},
      {"UISocialReward", With<UISocialReward>()},
      {"UIInstagramReward", With<UIInstagramReward>()},
      {"UICarnageIndicator", With<UICarnageIndicator>()},
      {"UICarnagePanel", With<UICarnagePanel>()},
      {"UICarnageReward", With<UICarnageReward>()},
      {"UITapChallenge", With<UITapChallenge>()},
      {"UITapChallengeVictory", With<UITapChallengeVictory>()},
      {"UITapChallengeLost", With<UITapChallengeLost>()},
      {"UICoinsBooster", With<UICoinsBooster>()},
      {"UIAdsEvolve", With<UIAdsEvolve>()},
      {"UIGDPR", With<UIGDPR>()},
      {"UIRewardPopup", With<UIRewardPopup>()},
  };
  return factories;
}

}  // namespace

bool IsKnownWindowClass(const std::string& className) {
  return Factories().count(className) > 0;
}

UICore* BuildInterface(engine::Node& sceneRoot) {
  // Load runs before the other overload is entered, so when it throws, no UIRoot has been added to
  // the scene.
  return BuildInterface(sceneRoot, InterfaceSceneData::Load());
}

UICore* BuildInterface(engine::Node& sceneRoot, const InterfaceSceneData& scene) {
  engine::Node* root = sceneRoot.CreateChild("UIRoot");
  // Built inactive, so that every window sets itself up (and hides) once its view is complete.
  root->SetActive(false);
  root->AddComponent<engine::RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 10;
  root->AddComponent<engine::CanvasScaler>();
  auto* core = root->AddComponent<UICore>();

  // List order becomes sibling order under the root, so a window listed later lies over those
  // listed before it.
  for (const WindowEntry& entry : scene.windows) {
    auto it = Factories().find(entry.className);
    // An unknown name stops the build instead of being skipped, so a misspelt class shows up at
    // once and not as a window that never opens.
    if (it == Factories().end())
      throw std::runtime_error("Scenes/Preload: unknown window class " + entry.className);
    // The shared parts go on before the factory runs, so BuildView can count on a stretched rect,
    // a canvas group and an animator being on the node.
    engine::Node* node = UIStyle::Ui(root, entry.className);
    node->GetComponent<engine::RectTransform>()->Stretch();
    node->AddComponent<engine::CanvasGroup>();
    auto* anim = node->AddComponent<engine::Animator>();
    UIStyle::AddShowClips(anim, "Panel");
    UIBase* window = it->second(*node, entry);
    // These flags are written after BuildView has returned, so a view that depends on one has to
    // read it from the entry and not from the window. They are still in place before the root is
    // activated.
    window->field = entry.field;
    window->instaShow = entry.instaShow;
    window->animType = entry.animType;
    window->HideWithBackButton = entry.hideWithBackButton;
    if (entry.popupSound) node->AddComponent<PopupSound>();
  }
  // The tutorials' hands and markers lie over the main screen and the money bar and under every
  // window that opens over them.
  std::vector<engine::Node*> overlays{&TutorialPanel::Build(*root)->GetNode()};
  // The search includes inactive nodes, which is what the true asks for; everything under the root
  // is inactive at this point and would otherwise be missed. Scene data without a UIGame simply
  // gets no creature tutorial, which lets small interfaces be built.
  if (auto* game = root->GetComponentInChildren<UIGame>(true))
    overlays.push_back(&BuyCreatureTutorial::Build(*root, *game)->GetNode());
  if (auto* money = root->GetComponentInChildren<UIMoneyButtons>(true)) {
    // The overlays were created last and so lie on top of every window. They are moved to directly
    // after the money bar: with the bar at index 2, the tutorial panel goes to 3 and the creature
    // tutorial to 4, and windows listed after the bar shift up and cover them. Without a money bar
    // they stay at the end.
    int at = money->GetNode().SiblingIndex();
    for (engine::Node* overlay : overlays) overlay->SetSiblingIndex(++at);
  }
  // The map tutorials watch the player every frame; their overlay dims every window.
  TutorialOverlay* overlay = TutorialOverlay::Build(*root);
  // Both of these tutorials are handed the same overlay, so a change one of them makes to it is
  // seen by the other. It must be built before them.
  GameEventTutorial::Build(*root, overlay);
  MissionTutorial::Build(*root, overlay);
  PlanetsTutorial::Build(*root);
  HardMoneyBonus::Build(*root);
  UISaveNotice::Build(*root);
  // Activation comes last because windows set themselves up at this moment; anything added
  // afterwards would miss the state in which the others start.
  root->SetActive(true);
  return core;
}
