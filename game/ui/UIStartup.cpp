/*
 * Supplies the callbacks through which the core and the player state reach the interface. Apart
 * from registering the script commands, InstallUIIntoCore just stores lambdas that run later. They
 * read Core::UI at the moment of the call, and preloadUI is the step that stores it, so the
 * callbacks that use a window check for it first and do nothing without it. The hooks for a new
 * creature, a new epoch, the socials popup and the planet's collection are assigned without the
 * empty check and replace what was there.
 */
#include "game/ui/UIStartup.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Core.h"
#include "game/core/GameScenes.h"
#include "game/services/localization/Localization.h"
#include "game/services/localization/TranslateByKey.h"
#include "game/state/StateHooks.h"
#include "game/ui/BoardPreview.h"
#include "game/ui/HardMoneyBonus.h"
#include "game/ui/InterfaceBuilder.h"
#include "game/ui/UICollection.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UILoader.h"
#include "game/ui/UIMoneyBox.h"
#include "game/ui/UINewCreature.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UIScriptCommands.h"
#include "game/ui/UIVipDailyReward.h"
#include "game/ui/UIWelcomeBack.h"

namespace {

// The caller names the signature, as in Fill<void()>, because a lambda is not a std::function and
// F could not be deduced from it.
template <class F>
void Fill(std::function<F>& slot, std::function<F> action) {
  if (!slot) slot = std::move(action);
}

}  // namespace

void InstallUIIntoCore() {
  if (!GameScenes::PreloadContent)
    GameScenes::PreloadContent = [](engine::Node& root) { BuildInterface(root); };
  // Until the board fills the Game scene, it shows a still preview of the saved board.
  if (!GameScenes::GameContent)
    GameScenes::GameContent = [](engine::Node& root) { BoardPreview::Build(root); };
  RegisterUIScriptCommands();

  CoreSlots& s = Core::Slots;
  Fill<void()>(s.createLocalizator, [] {
    // Static, so the object outlives this call and the pointer in Core stays valid. It is
    // initialised before it is published, and the source given to TranslateByKey reads
    // Core::Localizator at each call, so it follows a later change of that pointer.
    static Localization localization;
    localization.Init();
    Core::Localizator = &localization;
    TranslateByKey::SetLocalizationSource([] { return Core::Localizator; });
  });
  Fill<void()>(s.preloadUI, [] {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    // A missing scene manager and a scene without a UICore end in the same exception here, because
    // the later steps pass silently when there is no UI.
    UICore* ui = scenes != nullptr ? scenes->FindComponent<UICore>() : nullptr;
    if (ui == nullptr) throw std::runtime_error("the Preload scene has no window manager");
    // Stored before PreInit and SetState, so that hooks called from inside them already find the
    // interface.
    Core::UI = ui;
    ui->PreInit();
    ui->SetState(UIState::Loading);
  });
  Fill<void()>(s.initUI, [] {
    if (Core::UI) Core::UI->Init();
  });
  Fill<void()>(s.loadingComplete, [] {
    if (Core::UI && Core::UI->loader) Core::UI->loader->SetComplete();
  });
  Fill<void()>(s.uiStateGame, [] {
    if (Core::UI) Core::UI->SetState(UIState::Game);
  });

  // The windows of the time away: when the game scene has loaded, in this order.
  Fill<void()>(s.welcomeBackCheck, [] {
    if (Core::UI && Core::UI->welcomeBack) Core::UI->welcomeBack->Check();
  });
  Fill<void()>(s.moneyBoxCheck, [] {
    if (Core::UI && Core::UI->moneyBox) Core::UI->moneyBox->Check();
  });
  Fill<void()>(s.vipDailyCheck, [] {
    if (Core::UI && Core::UI->vipDailyReward) Core::UI->vipDailyReward->Check();
  });

  StateHooks& hooks = StateHooks::Get();
  // ... and whenever the game clock is read again outside the loading screen.
  if (!hooks.CheckWelcomeBack)
    hooks.CheckWelcomeBack = [] {
      if (Core::UI && Core::UI->welcomeBack) Core::UI->welcomeBack->Check();
    };
  if (!hooks.TriggerRateUs)
    hooks.TriggerRateUs = [] {
      if (Core::UI && Core::UI->rateus) Core::UI->rateus->Trigger();
    };
  if (!hooks.CheckMoneyBox)
    hooks.CheckMoneyBox = [] {
      if (Core::UI && Core::UI->moneyBox) Core::UI->moneyBox->Check();
    };
  if (!hooks.CurrentGameScreen)
    hooks.CurrentGameScreen = [] {
      return Core::UI ? Core::UI->GetGameScreen() : GameScreen::empty;
    };
  // Before preloadUI has run there is no UI, and that counts as loading too.
  if (!hooks.IsUILoading)
    hooks.IsUILoading = [] { return Core::UI == nullptr || Core::UI->state() == UIState::Loading; };

  // A discovery opens its popup; the epoch it opened and the social offer it unlocked follow
  // when the popup closes.
  hooks.ShowNewCreature = [](int creatureId) {
    if (Core::UI && Core::UI->newCreature) Core::UI->newCreature->Show(creatureId);
  };
  hooks.SetNewEpoch = [](int epochId) {
    if (Core::UI && Core::UI->newCreature) Core::UI->newCreature->newEpochId = epochId;
  };
  hooks.ShowSocialsPopup = [] {
    if (Core::UI && Core::UI->newCreature) Core::UI->newCreature->socialsPopupRequest = true;
  };
  UIHooks& ui = UIHooks::Get();
  if (!ui.HardMoneyBonusShow)
    ui.HardMoneyBonusShow = [](float fromX, float fromY, float toX, float toY) {
      // hardMoneyBonus is a node, so the effect component is looked up on it at each call and
      // skipped if absent.
      if (!Core::UI || !Core::UI->hardMoneyBonus) return;
      if (auto* effect = Core::UI->hardMoneyBonus->GetComponent<HardMoneyBonus>())
        effect->Show({fromX, fromY}, {toX, toY});
    };
  hooks.SetupCollectionForCurrentPlanet = [] {
    if (Core::UI && Core::UI->collection) Core::UI->collection->SetupForCurrentPlanet();
  };
}
