#pragma once
// UICore: the window manager (Core.UI). It owns the interface root, finds every window on it
// once, keeps one reference per window kind, switches the top-level UI state, tells the game
// whether a window is open, runs the back key and holds the queue of deferred openings.
//
//   PreInit   before anything else: the queue, the root kept across scene loads, the window
//             references (each the one window of its class under the root, inactive included).
//   Init      after the configuration, the player record and the managers exist: every window's
//             Init in tree order, then the list of windows the back key may close.
//
// Every frame: the back key (Escape) if it went down, then the queue. A queued opening fires
// once no busy window (IsSomethingShowing) has been open for 0.75 s; at most one fires per frame
// and the wait does not start again after it, so the next one follows a frame later unless the
// first opened a busy window. A new ShowOrder restarts the wait. An opening the game asks of
// the player on its own account (the rating request) also waits while a tutorial step runs (the
// board's tutorial under way, or the dimmed path of a map tutorial): it stays queued, the ones
// behind it go first, and its 0.75 s count from the step's end.
//
// The tutorials in turn do not begin a step while a popup is on its way (IsPopupComing: one
// queued that may open, or one due after a short wait through ShowAfter), so a popup never opens
// over a step that began in the gap before it.
//
// The back key closes the topmost open window of backUIs (the last in tree order): the map and
// the shop return to state Game, the money box, the slot machine, the battle reward and the
// event victory panel run their own action, every other window hides. With none open it asks
// whether to quit.
#include <deque>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Event.h"
#include "game/state/GameScreen.h"
#include "game/ui/LaterWindows.h"
#include "game/ui/UIAdsEvolve.h"
#include "game/ui/UIBank.h"
#include "game/ui/UICoinsBooster.h"
#include "game/ui/UIState.h"
#include "game/ui/UIUpgrades.h"

class UIBase;
class TutorialPanel;
class TutorialOverlay;
class BuyCreatureTutorial;
class UILoader;
class UIGame;
class UIMoneyButtons;
class UICreatures;
class UINoSpace;
class UINotEnoughMoney;
class UIAdsLoading;
class UITapChallenge;
class UINextEpochChoose;
class UICollection;
class UINewCreature;
class UINewEpoch;
class UITapChallengeVictory;
class UITapChallengeLost;
class UIMoneyBox;
class UIWelcomeBack;
class UIVipDailyReward;
class UIReset;
class UISettings;
class UISaveTransfer;
class UIRateUs;
class UIQuit;
class UISocialReward;
class UIInstagramReward;
class UIMap;
class UIEventUpgrades;
class UIGameEventWelcomePanel;
class UIGameEventVictoryPanel;
class UIGameEventLost;
class UICarnageIndicator;
class UICarnagePanel;
class UICarnageReward;
class UISlots;
class UIChestOpen;
class UIChestReward;
class UIInstertialRewardRandom;
class UIInstertialRewardChoose;
class UIMissionEmpty;
class UIMissionsList;
class UIMissionActive;
class UIMissionRewards;

class UICore : public engine::Component {
 public:
  // How long the screen must be free of busy windows before a queued opening fires.
  static constexpr float kShowOrderDelay = 0.75f;

  // What a queued opening waits for besides a screen free of busy windows.
  enum class Wait { Windows, WindowsAndTutorials };
  struct Queued {
    std::function<void()> action;
    Wait wait = Wait::Windows;
  };

  UILoader* loader = nullptr;
  UIGame* game = nullptr;
  UIMoneyButtons* moneyButtons = nullptr;
  UIBank* bank = nullptr;
  UICreatures* creatures = nullptr;
  UINoSpace* noSpace = nullptr;
  UINotEnoughMoney* notEnoughHardMoney = nullptr;
  UISlots* slots = nullptr;
  UIMap* map = nullptr;
  UIGameEventWelcomePanel* gameEventWelcome = nullptr;
  UIGameEventVictoryPanel* gameEventVictory = nullptr;
  UIGameEventLost* gameEventLost = nullptr;
  UIEventUpgrades* eventUpgrades = nullptr;
  UIUpgrades* upgrades = nullptr;
  UIMissionEmpty* missionEmpty = nullptr;
  UIMissionsList* missionsList = nullptr;
  UIMissionActive* missionActive = nullptr;
  UIMissionRewards* missionRewards = nullptr;
  UIChestOpen* chestOpen = nullptr;
  UIChestReward* chestReward = nullptr;
  UIInstertialRewardRandom* instertialRewardRandom = nullptr;
  UIInstertialRewardChoose* instertialRewardChoose = nullptr;
  UIMoneyBox* moneyBox = nullptr;
  UIWelcomeBack* welcomeBack = nullptr;
  UIReset* reset = nullptr;
  UIVipDailyReward* vipDailyReward = nullptr;
  UICollection* collection = nullptr;
  UINewCreature* newCreature = nullptr;
  UINewEpoch* newEpoch = nullptr;
  UINextEpochChoose* nextEpochSelection = nullptr;
  UISettings* settings = nullptr;
  UISaveTransfer* saveTransfer = nullptr;
  UIRateUs* rateus = nullptr;
  UIQuit* quit = nullptr;
  UISocialReward* socialReward = nullptr;
  UIInstagramReward* instagramReward = nullptr;
  UICarnageIndicator* carnageIndicator = nullptr;
  UICarnagePanel* carnagePanel = nullptr;
  UICarnageReward* carnageReward = nullptr;
  UITapChallenge* tapChallenge = nullptr;
  UITapChallengeVictory* tapChallengeVictory = nullptr;
  UITapChallengeLost* tapChallengeLost = nullptr;
  UICoinsBooster* coinsBooster = nullptr;
  UIAdsEvolve* adsEvolve = nullptr;
  UIAdsLoading* adsLoading = nullptr;
  UIGDPR* gdpr = nullptr;
  UIRewardPopup* rewardPopup = nullptr;
  // The tutorial's hand and text over the board; the overlays of the flying gem of the ad bonus
  // and of the final creature's flight, found by node name when present.
  TutorialPanel* tutorial = nullptr;
  // The shop hint of a young planet.
  BuyCreatureTutorial* buyCreatureTutorial = nullptr;
  // The map tutorials' dim layer: shown while one of them walks the player along its path.
  TutorialOverlay* tutorialOverlay = nullptr;
  engine::Node* hardMoneyBonus = nullptr;
  engine::Node* lastMonsterAnimation = nullptr;

  std::vector<UIBase*> allUI;
  std::vector<UIBase*> backUIs;
  std::deque<Queued> showOrder;
  Event<UIState> onStateChanged{"UICore.onStateChanged"};
  float timeWithoutPopups = 0;

  UIState state() const { return state_; }

  void PreInit();
  void Init();
  void SetState(UIState newState);
  // The game is about to start again (a reset, an imported save): the settings close, the
  // tutorial's hand and creature go and the loading screen covers everything until the scene
  // is loaded anew.
  void CoverForRestart();
  GameScreen GetGameScreen() const;
  // A window that holds the player's attention is open (the "busy" windows: not the main
  // screen, the money bar, the mission windows, the welcome-back, reset, social-reward and
  // not-enough-money windows, nor the battle and tap-challenge overlays).
  bool IsSomethingShowing() const;
  // The slot machine or the map covers the board.
  bool IsSomethingFullScreenOpened() const;
  void ShowOrder(std::function<void()> action, Wait wait = Wait::Windows);
  // Runs `action` (which opens a popup) `seconds` from now; until then a popup is coming.
  void ShowAfter(float seconds, std::function<void()> action);
  // A popup is on its way: queued and free to open once the screen is clear, or due through
  // ShowAfter.
  bool IsPopupComing() const;
  // A tutorial step runs: the board's tutorial (Tutorial::StepRuns) or a map tutorial's dimmed
  // path.
  bool IsTutorialStepRunning() const;
  void backAction();
  // The window of a field name ("creatures"), or nullptr.
  UIBase* WindowByField(const std::string& name) const;
  // One frame: the back key when it went down, then the queue (Update calls it).
  void Tick(float deltaTime, bool backKeyDown);

 protected:
  void Update() override;
  // Back from the background: the VIP daily reward checks again, once the clock has re-read.
  void OnResume() override;

 private:
  void updateUI();
  std::vector<UIBase*> BusyWindows() const;
  // The queued opening that may fire first (showOrder.end() for none).
  std::deque<Queued>::iterator NextReady();
  std::deque<Queued>::const_iterator NextReady() const;
  int openingsDue_ = 0;
  UIState state_ = UIState::Loading;
  bool backUIsBuilt_ = false;
};
