#pragma once
// What the windows ask of the parts of the game around them that are built elsewhere: the board
// (GameManager, the epochs model and the board view), the advertising layer, the interstitial
// cadence, analytics and the audio manager. Those parts fill these hooks when they start; the
// windows only call the Call... helpers below.
//
// Until the board fills its hooks, the helpers answer from the current planet's save, so the
// shop and the notices keep their rules: an epoch holds at most 16 entities (creatures, killable
// creatures and, in the bubble epoch, bubbles), and a bought creature goes into the planet's box,
// where the board finds it when it is built. Without an ad layer no rewarded video is ever ready;
// without an audio manager the interface sounds are silent.
//
// One shared instance, UIHooks::Get(); main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "game/config/BoardRules.h"
#include "game/config/MoneyType.h"
#include "game/config/UISoundType.h"
#include "game/core/Event.h"
#include "game/numbers/BigInt.h"
#include "game/state/TapChallengeResult.h"
#include "game/state/TapChallengeSave.h"

struct UIHooks {
  static UIHooks& Get();
  // Every hook empty and every subscription dropped (tests).
  static void Reset();

  // --- Board ---
  // EpochsController.AddCreatureRandomPosition: the creature arrives boxed at a random point.
  std::function<bool(int creatureId, bool checkForEnoughSpace)> AddCreatureRandomPosition;
  // EpochController.EnoughSpaceForSpawn of one epoch.
  std::function<bool(int epochId)> EnoughSpaceForSpawn;
  // EpochController.SpawnBubble (the model) followed, when it succeeded, by
  // EpochsView.SpawnBubble (the view).
  std::function<bool(int epochId)> SpawnBubble;
  // GameManager.timeFromLastBubbleSpawn and bubbleSpawnPeriod, in seconds.
  std::function<float()> TimeFromLastBubbleSpawn;
  std::function<float()> BubbleSpawnPeriod;
  // EpochsController.MoneySoftSpeed.
  std::function<BigInt()> MoneySoftSpeed;
  // EpochsView.SelectEpoch(epochId, animate, 0) and the epoch the board shows.
  std::function<void(int epochId, bool animate)> SelectEpoch;
  std::function<int()> SelectedEpochId;
  // The picture of an epoch's board on a planet (EpochData.EpochSprite); none without a board.
  std::function<engine::TexturePtr(int epochId, int planetId)> EpochSprite;
  // Raised by the board: after every income recomputation (onMoneySoftSpeedUpdated) and when
  // the board view selects an epoch (GameManager.onEpochSelected).
  Event<> OnMoneySoftSpeedUpdated{"UIHooks.OnMoneySoftSpeedUpdated"};
  Event<int> OnEpochSelected{"UIHooks.OnEpochSelected"};

  // --- Tap challenge (GameManager.TapChallengeMode) ---
  struct TapChallengeStatus {
    int score = 0;
    int target = 0;
    float timeRemains = 0;
    float duration = 0;
  };
  // ActivateChallenge, StartChallenge(save), StartChallenge(previous result), DisableChallenge.
  std::function<void()> ActivateTapChallenge;
  std::function<void(const TapChallengeSave& save)> StartTapChallenge;
  std::function<void(const TapChallengeResult& previous)> RetryTapChallenge;
  std::function<void()> DisableTapChallenge;
  std::function<TapChallengeStatus()> GetTapChallengeStatus;
  // Raised by the board's challenge: OnScoreUpdated, OnFinished, OnStarted, and every counted
  // tap on a creature at its screen point (pixels, top left origin).
  Event<BigInt> OnTapChallengeScore{"UIHooks.OnTapChallengeScore"};
  Event<TapChallengeResult> OnTapChallengeFinished{"UIHooks.OnTapChallengeFinished"};
  Event<> OnTapChallengeStarted{"UIHooks.OnTapChallengeStarted"};
  Event<float, float> OnTapChallengeTap{"UIHooks.OnTapChallengeTap"};
  // --- Board: event planets and the battle mode ---
  // GameManager.SetupEventPlanet: the first monster of a new event and its spawn clocks.
  std::function<void()> SetupEventPlanet;
  // GameManager.StartCarnage: starts a battle and switches the screen to it.
  std::function<void()> StartCarnage;
  // GameManager.TrySpawnEventBubble: releases a bubble charge; false when the epoch is full.
  std::function<bool()> TrySpawnEventBubble;
  // The battle as the indicator shows it: score, the current modifier, how far the level has
  // run towards its decay (0..1 and above), the battle timer's seconds (none without a battle).
  std::function<BigInt()> CarnageScore;
  std::function<float()> CarnageModificator;
  std::function<float()> CarnageProgress;
  std::function<std::optional<int>()> CarnageSecondsLeft;
  // Raised by the board: the battle's score and modifier changed, the battle stopped.
  Event<BigInt> OnCarnageScoreUpdated{"UIHooks.OnCarnageScoreUpdated"};
  Event<int, float> OnCarnageLevelUpdated{"UIHooks.OnCarnageLevelUpdated"};
  Event<BigInt> OnCarnageStoped{"UIHooks.OnCarnageStoped"};

  // --- Advertising ---
  // Core.Ads.IsRewardedReady and ShowRewarded(placement, callback): the callback runs once the
  // reward is earned.
  std::function<bool()> IsRewardedReady;
  std::function<void(const std::string& placement, std::function<void()> onReward)> ShowRewarded;
  // Raised by the ad layer: a reward was earned (RewardedReceived), a rewarded video could not
  // be shown (RewardedFailedToShow).
  Event<> OnRewardedReceived{"UIHooks.OnRewardedReceived"};
  Event<> OnRewardedFailedToShow{"UIHooks.OnRewardedFailedToShow"};
  // An ad covers the whole screen (it takes the back key too).
  std::function<bool()> IsAdOnScreen;
  // PeriodicAds.Trigger: a moment at which an interstitial may be shown.
  std::function<void()> PeriodicAdsTrigger;
  // PeriodicAds.DisableAdsForNSeconds: no interstitial for that many seconds.
  std::function<void(float seconds)> PeriodicAdsDisableForSeconds;
  // HardMoneyBonus.Show(from, to): the flying gem between two screen points (pixels).
  std::function<void(float fromX, float fromY, float toX, float toY)> HardMoneyBonusShow;

  // --- Analytics ---
  std::function<void(MoneyType priceType, const BigInt& amount, const std::string& creatureName,
                     const std::string& planetId, int creatureRank)>
      SendMonsterEvent;
  std::function<void(const std::string& placement, bool ready, bool secondCheck)>
      SendVideoAdsAvailable;
  std::function<void(const std::string& objectId)> SendVideoAdsCancel;
  std::function<void()> SendWelcomeBackShow;
  // The mission event: mission id, its duration and the rewards' descriptions joined by "/".
  std::function<void(const std::string& missionId, int durationSeconds, const std::string& rewards)>
      SendMissionEvent;
  // A social page was opened: the network's name and the window the button sits in.
  std::function<void(const std::string& network, const std::string& source)> SendSocialLink;

  // --- Consent (the settings window's privacy entries) ---
  // The consent manager's privacy dialog in its settings form, its consent-platform screen, and
  // whether that second entry is offered at all.
  std::function<void()> ShowPrivacySettings;
  std::function<void()> ShowCmpFromSettings;
  std::function<bool()> NeedShowCmpButton;
  // "game_event" with its action: "start", "continue", "defeat", "victory".
  std::function<void(const std::string& action)> SendGameEventEvent;
  std::function<void()> SendInstagramMapButton;
  std::function<void(int step)> SendTutorialEvent;
  // A slot-machine result: how the spin was paid ("spins" or "hard") and how much, the symbol
  // won ("empty" for nothing) and its value.
  std::function<void(const std::string& currency, int currencyNumber, const std::string& symbol,
                     int64_t value)>
      SendSlotSpinEvent;
  // A chest opened: "free_chest" or "video_ads".
  std::function<void(const std::string& how)> SendChestEvent;

  // --- Remote settings and boosters ---
  // The remote setting spinsRestorePeriod in seconds; nothing without remote settings (and then
  // spins are not restored by time, so no countdown shows).
  std::function<std::optional<int>()> SpinsRestorePeriod;
  // The remote setting chestCreatureId: chests fly once the collection holds this many
  // creatures. Without remote settings every collection qualifies.
  std::function<std::optional<int>()> ChestCreatureId;
  // The income booster runs (BoostersManager.IsIncomeActive).
  std::function<bool()> IsIncomeBoosterActive;

  // --- Audio ---
  // Core.Audio.PlayUI.
  std::function<void(UISoundType)> PlayUI;
  // A window's own clip by name ("SlotSpin", "SlotTick"): the reels, the lamps, the chest.
  std::function<void(const std::string& clip, float pitch)> PlayClip;
  // Vibrator.Vibrate: a short haptic tick (a slot reel stops).
  std::function<void()> Vibrate;

  // --- Game scene ---
  // Whether the Game scene is the active one (ScenesLoader.IsGameScene by default).
  std::function<bool()> IsGameScene;

  // The helpers the windows call.
  bool CallAddCreatureRandomPosition(int creatureId, bool checkForEnoughSpace = true) const;
  bool CallEnoughSpaceForSpawn(int epochId) const;
  bool CallSpawnBubble(int epochId) const;
  float CallTimeFromLastBubbleSpawn() const;
  float CallBubbleSpawnPeriod() const;
  BigInt CallMoneySoftSpeed() const;
  void CallSelectEpoch(int epochId, bool animate) const;
  int CallSelectedEpochId() const;
  engine::TexturePtr CallEpochSprite(int epochId, int planetId) const {
    return EpochSprite ? EpochSprite(epochId, planetId) : nullptr;
  }
  bool CallIsRewardedReady() const { return IsRewardedReady ? IsRewardedReady() : false; }
  bool CallIsAdOnScreen() const { return IsAdOnScreen && IsAdOnScreen(); }
  void CallPeriodicAdsTrigger() const {
    if (PeriodicAdsTrigger) PeriodicAdsTrigger();
  }
  void CallPeriodicAdsDisableForSeconds(float seconds) const {
    if (PeriodicAdsDisableForSeconds) PeriodicAdsDisableForSeconds(seconds);
  }
  void CallSendWelcomeBackShow() const {
    if (SendWelcomeBackShow) SendWelcomeBackShow();
  }
  void CallSendMissionEvent(const std::string& id, int duration, const std::string& rewards) const {
    if (SendMissionEvent) SendMissionEvent(id, duration, rewards);
  }
  void CallSendSocialLink(const std::string& network, const std::string& source) const {
    if (SendSocialLink) SendSocialLink(network, source);
  }
  void CallShowPrivacySettings() const {
    if (ShowPrivacySettings) ShowPrivacySettings();
  }
  void CallShowCmpFromSettings() const {
    if (ShowCmpFromSettings) ShowCmpFromSettings();
  }
  bool CallNeedShowCmpButton() const { return NeedShowCmpButton ? NeedShowCmpButton() : false; }
  void CallPlayUI(UISoundType type) const {
    if (PlayUI) PlayUI(type);
  }
  bool HasAudio() const { return static_cast<bool>(PlayUI); }
  void CallPlayClip(const std::string& clip, float pitch = 1.0f) const {
    if (PlayClip) PlayClip(clip, pitch);
  }
  void CallVibrate() const {
    if (Vibrate) Vibrate();
  }
  std::optional<int> CallSpinsRestorePeriod() const {
    return SpinsRestorePeriod ? SpinsRestorePeriod() : std::nullopt;
  }
  int CallChestCreatureId() const {
    std::optional<int> v = ChestCreatureId ? ChestCreatureId() : std::nullopt;
    return v.value_or(0);
  }
  bool CallIsIncomeBoosterActive() const {
    return IsIncomeBoosterActive && IsIncomeBoosterActive();
  }
  bool CallIsGameScene() const;

  // The room rule of the board, counted on the current planet's save: what the fallbacks use.
  static int EntitiesInEpochOfSave(int epochId);
  static constexpr int MAX_CREATURES = BoardRules::kMaxEntitiesPerEpoch;

 private:
  // The epoch last selected while no board view exists.
  static inline int selectedWithoutBoard_ = 0;
};
