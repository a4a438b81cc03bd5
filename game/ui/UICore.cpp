/*
 * Runs the game's windows from a root that outlives scene loads. PreInit fills the window
 * pointers, Init prepares the windows and the back-key list, and from then on SetState decides
 * which top-level screens are active. Update passes the frame time and the back key to Tick, which
 * works through the queue that ShowOrder fills. Openings delayed by ShowAfter bypass that queue
 * and are only counted, so that IsPopupComing can report both kinds.
 */
#include "game/ui/UICore.h"

#include "game/ui/BuyCreatureTutorial.h"
#include "game/ui/TutorialOverlay.h"
#include "game/ui/TutorialPanel.h"
#include "game/ui/UIHooks.h"

#include "game/ui/UICarnageIndicator.h"
#include "game/ui/UICarnagePanel.h"
#include "game/ui/UICarnageReward.h"
#include "game/ui/UIEventUpgrades.h"
#include "game/ui/UIGameEventLost.h"
#include "game/ui/UIGameEventVictoryPanel.h"
#include "game/ui/UIGameEventWelcomePanel.h"
#include "game/ui/UIMap.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/board/BoardContext.h"
#include "game/core/Core.h"
#include "game/core/Tutorial.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UIChestOpen.h"
#include "game/ui/UIChestReward.h"
#include "game/ui/UICollection.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIInstagramReward.h"
#include "game/ui/UIInstertialRewardChoose.h"
#include "game/ui/UIInstertialRewardRandom.h"
#include "game/ui/UILoader.h"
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
#include "game/ui/UITapChallenge.h"
#include "game/ui/UITapChallengeLost.h"
#include "game/ui/UITapChallengeVictory.h"
#include "game/ui/UIVipDailyReward.h"
#include "game/ui/UIWelcomeBack.h"

namespace {

// The type of the field decides which class is searched for, so declaring a pointer and adding one
// call is enough for a new window. The argument true includes inactive nodes, without which a
// hidden window would not be found.
template <class T>
void FindWindow(engine::Node& root, T*& field) {
  field = root.GetComponentInChildren<T>(true);
}

}  // namespace

void UICore::PreInit() {
  showOrder.clear();
  engine::Node& root = GetNode();
  if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->MakePersistent(&root);

  FindWindow(root, loader);
  FindWindow(root, game);
  FindWindow(root, moneyButtons);
  FindWindow(root, bank);
  FindWindow(root, creatures);
  FindWindow(root, noSpace);
  FindWindow(root, notEnoughHardMoney);
  FindWindow(root, slots);
  FindWindow(root, map);
  FindWindow(root, gameEventWelcome);
  FindWindow(root, gameEventVictory);
  FindWindow(root, gameEventLost);
  FindWindow(root, eventUpgrades);
  FindWindow(root, upgrades);
  FindWindow(root, missionEmpty);
  FindWindow(root, missionsList);
  FindWindow(root, missionActive);
  FindWindow(root, missionRewards);
  FindWindow(root, chestOpen);
  FindWindow(root, chestReward);
  FindWindow(root, instertialRewardRandom);
  FindWindow(root, instertialRewardChoose);
  FindWindow(root, moneyBox);
  FindWindow(root, welcomeBack);
  FindWindow(root, reset);
  FindWindow(root, vipDailyReward);
  FindWindow(root, collection);
  FindWindow(root, newCreature);
  FindWindow(root, newEpoch);
  FindWindow(root, nextEpochSelection);
  FindWindow(root, settings);
  FindWindow(root, saveTransfer);
  FindWindow(root, rateus);
  FindWindow(root, quit);
  FindWindow(root, socialReward);
  FindWindow(root, instagramReward);
  FindWindow(root, carnageIndicator);
  FindWindow(root, carnagePanel);
  FindWindow(root, carnageReward);
  FindWindow(root, tapChallenge);
  FindWindow(root, tapChallengeVictory);
  FindWindow(root, tapChallengeLost);
  FindWindow(root, coinsBooster);
  FindWindow(root, adsEvolve);
  FindWindow(root, adsLoading);
  FindWindow(root, gdpr);
  FindWindow(root, rewardPopup);
  tutorial = root.GetComponentInChildren<TutorialPanel>(true);
  buyCreatureTutorial = root.GetComponentInChildren<BuyCreatureTutorial>(true);
  tutorialOverlay = root.GetComponentInChildren<TutorialOverlay>(true);
  hardMoneyBonus = root.FindDescendant("HardMoneyBonus");
  // This node is looked up from the scene root, not from the persistent interface root, and the
  // pointer is left as it was when there is no scene manager.
  if (engine::SceneManager* scenes = engine::SceneManager::Current())
    lastMonsterAnimation = scenes->SceneRoot().FindDescendant("LastMonsterAnimation");
}

void UICore::Init() {
  allUI.clear();
  GetNode().GetComponentsInChildren(allUI, true);
  for (UIBase* w : allUI) w->Init();
  // Filled before allUI is sorted, so backUIs keeps the tree order that backAction relies on to
  // find the topmost window.
  backUIs.clear();
  for (UIBase* w : allUI)
    if (w->HideWithBackButton) backUIs.push_back(w);
  // Until this is set backAction does nothing. Otherwise a back key pressed early would find an
  // empty list and bring up the quit question.
  backUIsBuilt_ = true;
  // A sibling index counts only within one parent, so windows under different parents can tie. The
  // stable sort leaves such ties in tree order.
  std::stable_sort(allUI.begin(), allUI.end(), [](UIBase* a, UIBase* b) {
    return a->GetNode().SiblingIndex() < b->GetNode().SiblingIndex();
  });
}

void UICore::CoverForRestart() {
  if (settings) settings->Hide();
  if (tutorial) {
    tutorial->SetHandActive(false);
    tutorial->SetCreatureActive(false);
  }
  SetState(UIState::Loading);
}

// The state is stored and the screens are switched before the event is raised, so listeners find
// both already in place. Setting the current state again raises the event again.
void UICore::SetState(UIState newState) {
  state_ = newState;
  updateUI();
  onStateChanged.Raise(newState);
}

void UICore::updateUI() {
  const UIState s = state_;
  // The shop states keep the main screen active: BankSoft shows game, moneyButtons and bank
  // together, while Map shows only moneyButtons and map of these five.
  const bool inGame = s == UIState::Game || s == UIState::BankSoft || s == UIState::BankHard ||
                      s == UIState::Boosters;
  const bool inBank = s == UIState::BankSoft || s == UIState::BankHard || s == UIState::Boosters;
  if (loader) static_cast<UIBase*>(loader)->SetActive(s == UIState::Loading);
  if (game) static_cast<UIBase*>(game)->SetActive(inGame);
  if (moneyButtons) static_cast<UIBase*>(moneyButtons)->SetActive(inGame || s == UIState::Map);
  if (bank) bank->SetActive(inBank);
  if (map) map->SetActive(s == UIState::Map);
}

// The state is asked before the windows, so a collection left open under the map is reported as
// map. Among the windows the first match wins, and anything not listed here gives empty.
GameScreen UICore::GetGameScreen() const {
  if (state_ == UIState::BankSoft || state_ == UIState::BankHard || state_ == UIState::Boosters)
    return GameScreen::boosters;
  if (state_ == UIState::Map) return GameScreen::map;
  auto open = [](const UIBase* w) { return w != nullptr && w->Active(); };
  if (open(static_cast<const UIBase*>(creatures))) return GameScreen::monsters;
  if (open(collection)) return GameScreen::collection;
  if (open(missionActive) || open(missionsList) || open(missionRewards))
    return GameScreen::missions;
  return GameScreen::empty;
}

// Built from the current pointers on each call, so entries may be null and callers must test them.
// A new window that should hold back queued openings has to be added here.
std::vector<UIBase*> UICore::BusyWindows() const {
  return {static_cast<UIBase*>(loader),
          bank,
          static_cast<UIBase*>(creatures),
          static_cast<UIBase*>(noSpace),
          slots,
          map,
          gameEventWelcome,
          gameEventVictory,
          gameEventLost,
          eventUpgrades,
          upgrades,
          chestOpen,
          chestReward,
          instertialRewardRandom,
          instertialRewardChoose,
          moneyBox,
          vipDailyReward,
          collection,
          newCreature,
          newEpoch,
          nextEpochSelection,
          settings,
          saveTransfer,
          rateus,
          quit,
          instagramReward,
          carnagePanel,
          carnageReward,
          tapChallengeVictory,
          tapChallengeLost,
          coinsBooster,
          adsEvolve,
          static_cast<UIBase*>(adsLoading),
          gdpr};
}

bool UICore::IsSomethingShowing() const {
  for (UIBase* w : BusyWindows())
    if (w != nullptr && w->Active()) return true;
  return false;
}

bool UICore::IsSomethingFullScreenOpened() const {
  return (slots != nullptr && slots->Active()) || (map != nullptr && map->Active());
}

void UICore::ShowOrder(std::function<void()> action, Wait wait) {
  // Adding an entry delays those already waiting: if the screen has been clear for 0.7 s, the next
  // opening is again a full 0.75 s away.
  timeWithoutPopups = 0;
  showOrder.push_back({std::move(action), wait});
}

void UICore::ShowAfter(float seconds, std::function<void()> action) {
  // Counted at once, so IsPopupComing is true for the whole wait. The count drops before the
  // action runs, so an action that asks does not count itself. The callback uses this object,
  // which must outlive the wait.
  ++openingsDue_;
  Core::WaitBefore(seconds, [this, action = std::move(action)] {
    --openingsDue_;
    if (action) action();
  });
}

bool UICore::IsTutorialStepRunning() const {
  return Tutorial::StepRuns(board::TutorialState()) ||
         (tutorialOverlay != nullptr && tutorialOverlay->Shown());
}

// Finds the first entry allowed to fire, in queue order. With a WindowsAndTutorials entry ahead of
// a Windows entry, a running tutorial step makes this return the second; once the step ends the
// first is chosen again.
std::deque<UICore::Queued>::const_iterator UICore::NextReady() const {
  const bool tutorialRuns = IsTutorialStepRunning();
  return std::find_if(showOrder.begin(), showOrder.end(), [tutorialRuns](const Queued& q) {
    return q.wait == Wait::Windows || !tutorialRuns;
  });
}

// Turns the const search's result into a mutable iterator through its distance from the start, so
// the rule is written only once. Without as_const this overload would call itself without end.
std::deque<UICore::Queued>::iterator UICore::NextReady() {
  return showOrder.begin() + (std::as_const(*this).NextReady() - showOrder.cbegin());
}

// An entry held back by a running tutorial step does not count, but an opening due through
// ShowAfter counts in any case.
bool UICore::IsPopupComing() const {
  return openingsDue_ > 0 || NextReady() != showOrder.end();
}

void UICore::backAction() {
  if (!backUIsBuilt_ || Core::UI == nullptr) return;
  UIBase* top = nullptr;
  for (auto it = backUIs.rbegin(); it != backUIs.rend(); ++it)
    if (*it != nullptr && (*it)->Active()) {
      top = *it;
      break;
    }
  if (top == nullptr) {
    if (quit) quit->Show();
    return;
  }
  // The map and the shop are shown according to the state, so hiding them alone would leave state_
  // still naming them. The windows below end through their own action, because a plain Hide would
  // skip the work done there, such as granting the chest's reward.
  if (dynamic_cast<UIMap*>(top) || dynamic_cast<UIBank*>(top)) {
    SetState(UIState::Game);
  } else if (auto* box = dynamic_cast<UIMoneyBox*>(top)) {
    box->TakeAction();
  } else if (auto* welcome = dynamic_cast<UIWelcomeBack*>(top)) {
    // Closing the welcome back with the back key takes its coins rather than dropping them.
    welcome->Take();
  } else if (auto* s = dynamic_cast<UISlots*>(top)) {
    s->Close();
  } else if (auto* chest = dynamic_cast<UIChestReward*>(top)) {
    chest->BackAction();
  } else if (auto* lottery = dynamic_cast<UIInstertialRewardRandom*>(top)) {
    lottery->BackAction();
  } else if (auto* c = dynamic_cast<UICarnageReward*>(top)) {
    c->TakeAction();
  } else if (auto* v = dynamic_cast<UIGameEventVictoryPanel*>(top)) {
    v->OkAction();
  } else if (auto* t = dynamic_cast<UITapChallengeVictory*>(top)) {
    t->TakeAction();
  } else if (auto* l = dynamic_cast<UITapChallengeLost*>(top)) {
    l->TakeAction();
  } else {
    top->Hide();
  }
}

// The back key is handled before the queue, so a window it opens or closes already counts for the
// queue in the same frame.
void UICore::Tick(float deltaTime, bool backKeyDown) {
  // While an ad covers the screen the back key is the ad's, not the windows' behind it.
  if (backKeyDown && !UIHooks::Get().CallIsAdOnScreen()) backAction();
  if (showOrder.empty()) return;
  auto next = NextReady();
  // Time adds up only while an entry could fire: after 0.5 s of clear screen, a busy window sends
  // the wait back to 0.
  if (IsSomethingShowing() || next == showOrder.end()) {
    timeWithoutPopups = 0;
    return;
  }
  timeWithoutPopups += deltaTime;
  if (timeWithoutPopups >= kShowOrderDelay) {
    // The action is moved out and its entry erased before the call, because the action may call
    // ShowOrder itself. Adding to the deque would invalidate next, and an entry still in the queue
    // could fire twice.
    std::function<void()> action = std::move(next->action);
    showOrder.erase(next);
    if (action) action();
  }
}

void UICore::OnResume() {
  // The callback captures nothing and looks the manager up again when it runs, so it does no harm
  // if the interface is gone by then.
  Core::WaitBefore(0, [] {
    if (Core::UI && Core::UI->vipDailyReward) Core::UI->vipDailyReward->Check();
  });
}

void UICore::Update() {
  Tick(engine::Time::DeltaTime(), engine::Input::BackPressed());
}

// Searches the tree on each call instead of using allUI, so it also works before Init and finds
// inactive windows. If two windows share a field name, the first in tree order is returned.
UIBase* UICore::WindowByField(const std::string& name) const {
  std::vector<UIBase*> all;
  GetNode().GetComponentsInChildren(all, true);
  for (UIBase* w : all)
    if (w->field == name) return w;
  return nullptr;
}
