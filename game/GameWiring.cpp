#include "game/GameWiring.h"
#include "game/board/CarnageMode.h"
#include "game/config/CarnageData.h"
#include "game/config/GameData.h"
#include "game/ui/ClickSound.h"
#include "game/ui/UICarnageIndicator.h"
#include "game/ui/UICarnageReward.h"
#include "game/ui/UIGameEventVictoryPanel.h"

#include <algorithm>
#include <iterator>

#include "engine/io/Log.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardArt.h"
#include "game/board/BoardHooks.h"
#include "game/board/BuildBoard.h"
#include "game/board/CreatureView.h"
#include "game/board/EpochsController.h"
#include "game/board/EpochsView.h"
#include "game/board/GameManager.h"
#include "game/board/TapChallengeMode.h"
#include "game/core/Core.h"
#include "game/services/ads/AdManager.h"
#include "game/services/ads/BannerManager.h"
#include "game/services/ads/PeriodicAds.h"
#include "game/services/ads/SimulatedMediation.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/AnalyticsSetup.h"
#include "game/services/analytics/ILTVAnalytics.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/AudioSetup.h"
#include "game/services/audio/Vibrator.h"
#include "game/services/consent/ConsentSetup.h"
#include "game/services/localization/Localization.h"
#include "game/services/localization/TranslateByKey.h"
#include "game/services/notifications/NotificationsSetup.h"
#include "game/services/remote/RemoteSettingsManager.h"
#include "game/state/BoostersManager.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"
#include "game/state/StateSetup.h"
#include "game/ui/EpochsList.h"
#include "game/ui/HouseAdView.h"
#include "game/ui/TutorialPanel.h"
#include "game/ui/UIAdsEvolve.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIInstertialRewardChoose.h"
#include "game/ui/UIInstertialRewardRandom.h"
#include "game/ui/UIMoneyButtons.h"
#include "game/ui/UINextEpochChoose.h"
#include "game/ui/UINoSpace.h"
#include "game/ui/UIStartup.h"
#include "game/ui/UIState.h"
#include "game/ui/UIStyle.h"

namespace {

TapChallengeMode* Challenge() {
  return GameManager::TapChallengeMode;
}

// The challenge's windows drive the board's challenge and hear from it; each game scene makes
// its own challenge, so the windows listen again to every new one.
void LinkTapChallenge() {
  UIHooks& ui = UIHooks::Get();
  ui.ActivateTapChallenge = [] {
    if (Challenge()) Challenge()->ActivateChallenge();
  };
  ui.StartTapChallenge = [](const TapChallengeSave& save) {
    if (Challenge()) Challenge()->StartChallenge(save);
  };
  ui.RetryTapChallenge = [](const TapChallengeResult& previous) {
    if (Challenge()) Challenge()->StartChallenge(previous);
  };
  ui.DisableTapChallenge = [] {
    if (Challenge()) Challenge()->DisableChallenge();
  };
  ui.GetTapChallengeStatus = [] {
    UIHooks::TapChallengeStatus s;
    if (TapChallengeMode* c = Challenge()) {
      s.score = c->CurrentScore();
      s.target = c->TargetScore();
      s.timeRemains = c->TimeRemains();
      s.duration = c->Duration();
    }
    return s;
  };
  BoardHooks::Get().TapChallengeModeCreated = [](TapChallengeMode& mode) {
    mode.OnScoreUpdated.Subscribe(
        [](const BigInt& score) { UIHooks::Get().OnTapChallengeScore.TryRaise(score); });
    mode.OnFinished.Subscribe([](const TapChallengeResult& result) {
      UIHooks::Get().OnTapChallengeFinished.TryRaise(result);
    });
    mode.OnStarted.Subscribe([] { UIHooks::Get().OnTapChallengeStarted.TryRaise(); });
    GameManager::OnCreatureClick().Subscribe([](CreatureController* creature, const BigInt&) {
      TapChallengeMode* c = Challenge();
      if (!c || !c->IsActive() || !GameManager::gameView || !GameManager::Camera()) return;
      for (CreatureView* view : GameManager::gameView->creatureViews) {
        if (view->creatureController.get() != creature) continue;
        const engine::Vec3 at =
            GameManager::Camera()->WorldToScreenPoint(view->GetNode().Position());
        UIHooks::Get().OnTapChallengeTap.TryRaise(at.x, at.y);
        return;
      }
    });
  };
}

// Event planets and the battle: the windows start an event's board, a battle and the release
// of a bubble charge; the board opens the victory panel and the battle reward, plays the
// victory burst, and hides the main screen while a battle runs, with the battle's indicator
// over it.
void LinkEventsAndBattle() {
  UIHooks& ui = UIHooks::Get();
  ui.SetupEventPlanet = [] { GameManager::SetupEventPlanet(); };
  ui.StartCarnage = [] { GameManager::StartCarnage(); };
  ui.TrySpawnEventBubble = [] {
    return !GameManager::instance || GameManager::instance->TrySpawnEventBubble();
  };
  ui.CarnageScore = [] {
    return GameManager::CarnageMode ? GameManager::CarnageMode->CurrentScore() : BigInt(0);
  };
  ui.CarnageModificator = [] {
    return GameManager::CarnageMode ? GameManager::CarnageMode->CurrentModif().rewardModificator
                                    : 1.0f;
  };
  ui.CarnageProgress = [] {
    return GameManager::CarnageMode ? GameManager::CarnageMode->GetProgress() : 0.0f;
  };
  ui.CarnageSecondsLeft = []() -> std::optional<int> {
    if (!GameManager::CarnageMode) return std::nullopt;
    return GameManager::CarnageMode->SecondsLeft();
  };

  BoardHooks& board = BoardHooks::Get();
  board.CarnageModeCreated = [](CarnageMode& mode) {
    mode.OnScoreUpdated.Subscribe(
        [](BigInt score, BigInt) { UIHooks::Get().OnCarnageScoreUpdated.TryRaise(score); });
    mode.OnLevelUpdated.Subscribe(
        [](int level, float m) { UIHooks::Get().OnCarnageLevelUpdated.TryRaise(level, m); });
    mode.OnCarnageStoped.Subscribe(
        [](BigInt score) { UIHooks::Get().OnCarnageStoped.TryRaise(score); });
  };
  board.ShowEventVictory = [](int eventId, int planetId) {
    if (!Core::UI || !Core::UI->gameEventVictory || !Core::GameData) return;
    if (const GameEventData* event = Core::GameData->GameEvents.FindEventById(eventId))
      Core::UI->gameEventVictory->Show(*event, planetId);
  };
  board.ShowCarnageReward = [](const BigInt& reward) {
    if (Core::UI && Core::UI->carnageReward) Core::UI->carnageReward->Show(reward);
  };
  board.StartEventParticles = [] {
    if (Core::UI && Core::UI->game) Core::UI->game->RunEventParticles();
  };
  board.SetCarnageIndicator = [](bool shown) {
    if (Core::UI && Core::UI->carnageIndicator) Core::UI->carnageIndicator->SetActive(shown);
  };
}

// The board and the windows meet here: the windows ask the board for room, bubbles, income and
// the selected epoch; the board asks the window manager whether a window covers it and opens
// the no-space notice.
void LinkBoardAndInterface() {
  UIHooks& ui = UIHooks::Get();
  ui.AddCreatureRandomPosition = [](int creatureId, bool check) {
    return GameManager::gameController().AddCreatureRandomPosition(creatureId, check);
  };
  ui.EnoughSpaceForSpawn = [](int epochId) {
    return GameManager::gameController().EnoughSpaceInEpoch(epochId);
  };
  ui.SpawnBubble = [](int epochId) { return GameManager::gameController().SpawnBubble(epochId); };
  ui.TimeFromLastBubbleSpawn = [] { return GameManager::timeFromLastBubbleSpawn(); };
  ui.BubbleSpawnPeriod = [] { return GameManager::bubbleSpawnPeriod; };
  ui.MoneySoftSpeed = [] { return GameManager::gameController().MoneySoftSpeed; };
  ui.SelectEpoch = [](int epochId, bool animate) {
    if (GameManager::gameView) GameManager::gameView->SelectEpoch(epochId, animate, 0);
  };
  ui.EpochSprite = [](int epochId, int planetId) {
    return board::EpochBackground(epochId, planetId);
  };
  ui.SelectedEpochId = [] {
    return GameManager::gameView ? GameManager::gameView->selectedEpochId : 1;
  };
  // Every sound of the windows and the board plays through the audio manager, which follows
  // the player's sound switch and the ad mute; the board names its sounds by kind.
  ui.PlayUI = [](UISoundType type) {
    if (Core::Audio) Core::Audio->PlayUI(type);
  };
  ClickSound::GiveEveryButton();
  ui.PlayClip = [](const std::string& clip, float pitch) {
    if (Core::Audio) Core::Audio->PlayClip(clip, pitch);
  };
  ui.Vibrate = [] {
    if (Core::Vibro) Core::Vibro->Vibrate();
  };
  // The slot machine's countdown reads the same period the game loop restores spins by.
  ui.SpinsRestorePeriod = []() -> std::optional<int> {
    auto& period = BoardHooks::Get().SpinsRestorePeriod;
    return period ? period() : std::nullopt;
  };
  ui.IsIncomeBoosterActive = [] { return StateServices::Boosters().IsIncomeActive; };
  GameManager::gameController().onMoneySoftSpeedUpdated.Subscribe(
      [] { UIHooks::Get().OnMoneySoftSpeedUpdated.TryRaise(); });
  GameManager::onEpochSelected().Subscribe(
      [](int epochId) { UIHooks::Get().OnEpochSelected.TryRaise(epochId); });
  GameManager::onEpochSelected().Subscribe([](int epochId) {
    if (EpochsMusic* music = AudioServices::Music()) music->SetEpoch(epochId);
  });

  BoardHooks& board = BoardHooks::Get();
  board.PlayUI = [](UISoundType type) {
    if (Core::Audio) Core::Audio->PlayUI(type);
  };
  board.PlayClip = [](const std::string& clip) {
    if (Core::Audio) Core::Audio->PlayClip(clip);
  };
  board.Vibrate = [] {
    if (Core::Vibro) Core::Vibro->Vibrate();
  };
  board.IsSomethingShowing = [] { return Core::UI && Core::UI->IsSomethingShowing(); };
  board.IsPopupComing = [] { return Core::UI && Core::UI->IsPopupComing(); };
  board.IsSomethingFullScreenOpened = [] {
    return Core::UI && Core::UI->IsSomethingFullScreenOpened();
  };
  board.IsGameState = [] { return !Core::UI || Core::UI->state() == UIState::Game; };
  board.ShowNoSpace = [](int epochId) {
    if (Core::UI && Core::UI->noSpace) Core::UI->noSpace->Show(epochId);
  };
  board.ShowNextEpochChoose = [](const std::vector<int>& epochIds,
                                 std::function<void(int)> onChosen) {
    if (Core::UI && Core::UI->nextEpochSelection)
      Core::UI->nextEpochSelection->Show(std::move(onChosen), epochIds);
  };
  board.SetMainScreenActive = [](bool active) {
    if (!Core::UI) return;
    if (Core::UI->game) Core::UI->game->SetActive(active);
    if (Core::UI->moneyButtons) Core::UI->moneyButtons->SetActive(active);
  };
  // The board is shown only while the interface is in its Game state: under the shop, the map
  // and the other full states it neither draws nor takes taps.
  board.SubscribeUIState = [](const void* owner, std::function<void(bool)> onChange) {
    if (!Core::UI) return;
    Core::UI->onStateChanged.Subscribe(
        owner, [onChange = std::move(onChange)](UIState s) { onChange(s == UIState::Game); });
  };
  board.UnsubscribeUIState = [](const void* owner) {
    if (Core::UI) Core::UI->onStateChanged.Unsubscribe(owner);
  };
  // The final creature of a merge flies to its epoch's button in the main screen's strip.
  board.EpochIconScreenPoint = [](int epochId) -> std::optional<engine::Vec2> {
    if (!Core::UI || !Core::UI->game || !Core::UI->game->epochsList) return std::nullopt;
    const EpochListItem* item = Core::UI->game->epochsList->GetItem(epochId);
    if (!item || !item->node || !item->node->ActiveInHierarchy()) return std::nullopt;
    return engine::Vec2(UIStyle::Rt(item->node)->ScreenCenter());
  };
  board.TutorialPanel = []() -> TutorialPointer* {
    return Core::UI ? Core::UI->tutorial : nullptr;
  };
  board.MergeBonusChestParticles = [](engine::Vec3 world) {
    if (Core::UI && Core::UI->moneyButtons) Core::UI->moneyButtons->CreateParticles(world);
  };
  LinkTapChallenge();
  LinkEventsAndBattle();
}

// The windows ask the ad layer for rewarded videos and hear of rewards and failed shows; a
// simulated service puts its house ads on screen over the game.
void LinkAdsAndInterface() {
  AdsServices::OnCreated([](AdManager& ads, SimulatedMediation* sim) {
    UIHooks& ui = UIHooks::Get();
    ui.IsRewardedReady = [] { return Core::Ads != nullptr && Core::Ads->IsRewardedReady(); };
    ui.ShowRewarded = [](const std::string& placement, std::function<void()> onReward) {
      if (Core::Ads) Core::Ads->ShowRewarded(placement, std::move(onReward));
    };
    if (!ui.SendVideoAdsAvailable)
      ui.SendVideoAdsAvailable = [](const std::string& placement, bool ready, bool waited) {
        AdsServices::LTV().SendVideoAdsAvailable(AdsType::rewarded, placement, ready, waited);
      };
    ads.RewardedReceived.Subscribe(
        [](const AdInfo&) { UIHooks::Get().OnRewardedReceived.TryRaise(); });
    ads.RewardedFailedToShow.Subscribe(
        [](const AdErrorInfo&) { UIHooks::Get().OnRewardedFailedToShow.TryRaise(); });
    if (sim && Core::Instance) HouseAdView::Create(Core::Instance->GetNode(), *sim);
    ui.IsAdOnScreen = [sim] { return sim && sim->Showing().has_value(); };
  });

  UIHooks& ui = UIHooks::Get();
  ui.PeriodicAdsTrigger = [] {
    if (Core::PeriodicAds) Core::PeriodicAds->Trigger();
  };
  ui.PeriodicAdsDisableForSeconds = [](float seconds) {
    if (Core::PeriodicAds) Core::PeriodicAds->DisableAdsForNSeconds = seconds;
  };
  PeriodicAds::ShowInterstitialReward = [](bool random) {
    if (!Core::UI) return;
    UIBase* window = random ? static_cast<UIBase*>(Core::UI->instertialRewardRandom)
                            : static_cast<UIBase*>(Core::UI->instertialRewardChoose);
    if (window) window->Show();
  };
  PeriodicAds::IsGameScene = [] { return UIHooks::Get().CallIsGameScene(); };
  UIHooks::Get().OnEpochSelected.Subscribe([](int) {
    if (Core::PeriodicAds) Core::PeriodicAds->OnEpochSelected();
  });
  PeriodicAds::SendInstertialNotReady = [](int times) {
    if (Core::Analytics) Core::Analytics->SendInstertialNotReady(times);
  };
  BannerManager::IsSomethingShowing = [] { return Core::UI && Core::UI->IsSomethingShowing(); };

  // The evolve offer after a merge, and the creature it evolves on the board.
  BoardHooks::Get().ShowAdsEvolve = [](int creatureId, CreatureView* view) {
    if (Core::UI && Core::UI->adsEvolve) Core::UI->adsEvolve->Show(creatureId, view);
  };
  UIAdsEvolve::ViewShows = [](CreatureView* view, int creatureId) {
    if (!GameManager::gameView) return false;
    const auto& views = GameManager::gameView->creatureViews;
    if (std::find(views.begin(), views.end(), view) == views.end()) return false;
    return view->GetNode().ActiveInHierarchy() && !view->isMerging() &&
           view->CreatureId() == creatureId;
  };
  UIAdsEvolve::EvolveView = [](CreatureView* view, int nextCreatureId) {
    view->Evolve(nextCreatureId);
  };

  // The remote settings in force give the spins restore period, the chests' collection size, the
  // rate-us threshold and the player's test group.
  BoardHooks::Get().SpinsRestorePeriod = [] {
    return std::optional<int>(RemoteSettingsManager::RemoteConfigs().spinsRestorePeriod);
  };
  UIHooks::Get().ChestCreatureId = [] {
    return std::optional<int>(RemoteSettingsManager::RemoteConfigs().chestCreatureId);
  };
  StateHooks::Get().RateUsCreatureThreshold = [] {
    return RemoteSettingsManager::RemoteConfigs().rateUsCreatureId;
  };
  AnalyticsManager::GroupName = []() -> std::optional<std::string> {
    const std::string& group = RemoteSettingsManager::RemoteConfigs().groupName;
    if (group.empty()) return std::nullopt;
    return group;
  };
}

}  // namespace

void WireGame(const GameOptions& options) {
  if (!options.forcedLanguage.empty()) Localization::ForceLanguageCode(options.forcedLanguage);
  GameManager::developerKeys = options.developerKeys;

  // A start-up that cannot go on (broken content, a failing manager) is told to the player in
  // the window, not only in the log, and the game closes with a failure code.
  Core::Slots.onStartupFailed = [](const std::string& message) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    engine->GetBackend().ShowError("Merge Epochs cannot start",
                                   "The game cannot start:\n\n" + message +
                                       "\n\nThe whole log is in " +
                                       (Core::Folder().Root() / "logs").string());
    engine->RequestQuit(1);
  };

  Core::Slots.createLocalizator = [] {
    // Localization lives as long as the process, like every manager of Core.
    static Localization localization;
    Core::Localizator = &localization;
    localization.Init();
    TranslateByKey::SetLocalizationSource([] { return Core::Localizator; });
  };
  InstallStateIntoCore();
  InstallBoardIntoCore();
  InstallUIIntoCore();
  LinkBoardAndInterface();
  InstallAnalyticsIntoCore({options.analyticsUrl, options.analyticsCaBundle});
  InstallAudioIntoCore();
  InstallNotificationsIntoCore();
  InstallAdsIntoCore(
      options.ads, {.url = options.remoteSettingsUrl, .caBundle = options.remoteSettingsCaBundle});
  LinkAdsAndInterface();
  InstallConsentIntoCore({.offscreen = options.offscreen, .settings = options.consentSettings});
}
