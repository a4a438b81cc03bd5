/*
 * Runs the main screen by deriving visibility, badges and countdowns from the player's saved
 * state. Init wires the buttons and subscribes OnPlayerChanged, which recomputes the screen
 * whenever the player data reports a change. Handlers that alter that data call CallOnChanged and
 * so come back through the same path. Tick covers what changes with time alone: the discount
 * countdown and, about once a second, the end of an event. Most widgets and windows are optional,
 * hence the many null checks.
 */
#include "game/ui/UIGame.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/ChestButton.h"
#include "game/ui/CoinsBoosterButton.h"
#include "game/ui/EpochsList.h"
#include "game/ui/GameEventVictoryParticles.h"
#include "game/ui/RightPanelManager.h"
#include "game/ui/Timer.h"
#include "game/ui/UIBubbleProgress.h"
#include "game/ui/UIBuyCreatureButton.h"
#include "game/ui/UICore.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIEventBubbleProgress.h"
#include "game/ui/UIEventUpgrades.h"
#include "game/ui/UIGameEventLost.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINoSpace.h"
#include "game/ui/UISlots.h"
#include "game/ui/UISocialReward.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;

namespace {

constexpr int64_t kUtcTicksPerSecond = 10'000'000;
// 86,400 seconds times 10,000,000 ticks gives 864,000,000,000, which is too large for 32 bits.
constexpr int64_t kDayTicks = 86'400 * kUtcTicksPerSecond;

bool Collected(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The big buttons sit in slots of the bottom panel (disc and caption); showing a button shows
// its slot, so the panel's row closes up around the ones still locked.
void SetShown(Button* button, bool shown) {
  // Views may leave a button out, so null is accepted and ignored.
  if (button == nullptr) return;
  Node* slot = button->GetNode().Parent();
  if (slot != nullptr && slot->Name().ends_with("Slot"))
    slot->SetActive(shown);
  else
    button->GetNode().SetActive(shown);
}

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

UICore* UI() {
  return Core::UI;
}

}  // namespace

void UIGame::Init() {
  // A handler that is already installed is kept. The default looks the hook up on each press, so
  // one set after Init still works. With no hook it reports success, which keeps the no-space
  // notice closed.
  if (!OnBubbleSpawnButtonPressed)
    OnBubbleSpawnButtonPressed = [] {
      auto& release = UIHooks::Get().TrySpawnEventBubble;
      return !release || release();
    };
  if (creaturesBtn)
    creaturesBtn->onClick.Add([this] {
      if (UI() && UI()->creatures) UI()->creatures->Show();
      SetShown(attentionCreatures, false);
    });
  // Shared by the normal and the event upgrade buttons. The planet is read at the click rather
  // than here, so the right window opens after a planet change.
  auto openUpgrades = [this] {
    PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
    if (UI()) {
      if (planet != nullptr && planet->IsEvent()) {
        if (UI()->eventUpgrades) UI()->eventUpgrades->Show();
      } else if (UI()->upgrades) {
        UI()->upgrades->Show();
      }
    }
    SetShown(attentionUpgrades, false);
  };
  if (upgradesBtn) upgradesBtn->onClick.Add(openUpgrades);
  if (eventUpgradeBtn) eventUpgradeBtn->onClick.Add(openUpgrades);
  if (boostersBtn)
    boostersBtn->onClick.Add([this] {
      if (UI()) UI()->SetState(UIState::Boosters);
      SetShown(attentionBoosters, false);
    });
  auto openMap = [this] {
    if (UI()) UI()->SetState(UIState::Map);
    UIHooks::Get().CallPlayUI(UISoundType::UIToMap);
    SetShown(attentionMap, false);
  };
  if (mapBtn) mapBtn->onClick.Add(openMap);
  if (eventMapBtn) eventMapBtn->onClick.Add(openMap);
  if (slotsBtn)
    slotsBtn->onClick.Add([] {
      PlayerData& player = StateServices::Player();
      player.Timers.s = 1;
      player.CallOnChanged();
      if (UI() && UI()->slots) UI()->slots->Show();
    });
  if (socialsBtn)
    socialsBtn->onClick.Add([] {
      if (UI() && UI()->socialReward) UI()->socialReward->ShowButtonForm();
    });
  if (chestButton) chestButton->Init();
  auto releaseBubble = [this] {
    // True means a bubble was released and nothing more is needed. On failure the notice opens for
    // the planet's starting epoch.
    if (!OnBubbleSpawnButtonPressed || OnBubbleSpawnButtonPressed()) return;
    PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
    if (planet != nullptr && UI() && UI()->noSpace) UI()->noSpace->Show(planet->StartEpoch());
  };
  // The charge widget takes precedence and the plain button is the fallback, so with both present
  // the release is wired to the widget alone.
  if (eventBubble) {
    if (!initialized_) eventBubble->OnBubbleClick.Subscribe(this, releaseBubble);
  } else if (eventBubbleButton) {
    eventBubbleButton->onClick.Add(releaseBubble);
  }

  // Start from a dark screen. The OnPlayerChanged call at the end of Init then shows whatever the
  // current state allows.
  SetShown(socialsBtn, false);
  SetShown(attentionCreatures, false);
  SetShown(attentionUpgrades, false);
  SetShown(attentionBoosters, false);
  SetShown(attentionMap, false);
  SetShown(eventOfferButton, false);
  if (epochsList) epochsList->Init();
  if (!initialized_)
    StateServices::Player().OnChanged.Subscribe(this, [this] { OnPlayerChanged(); });
  initialized_ = true;
  OnPlayerChanged();
}

void UIGame::Show() {
  UIBase::Show();
  PlayerData& player = StateServices::Player();
  if (!socialsShown && StateServices::HasData() && player.Initialized) {
    const auto& gameplay = StateServices::Data().Gameplay;
    PlayerTimers& t = player.Timers;
    const int64_t now = engine::DeviceClock::UtcNowTicks();
    // The form opens by itself only with enough creatures collected, the reward not taken and a
    // full day since lt. Each opening raises sn, so counting from 0 this passes at 0 and 1 and
    // stops at 2. socialsShown limits it to one opening per run.
    if (static_cast<int64_t>(player.PlanetsSave.collection.size()) >=
            gameplay.SocialsBonusActiveFromCreature &&
        !t.IsSocialRewardTaken() && t.sn <= 1 && now - t.lt >= kDayTicks) {
      // Both values are updated before CallOnChanged, so listeners see the new state.
      t.lt = now;
      ++t.sn;
      if (UI() && UI()->socialReward) UI()->socialReward->ShowAutomaticForm();
      socialsShown = true;
      player.CallOnChanged();
    }
  }
  if (buyCreaturesBtnSoft) buyCreaturesBtnSoft->UpdatePrice();
}

void UIGame::RunEventParticles() {
  if (victoryParticles) {
    victoryParticles->PlayParticles();
  } else if (eventVictoryParticles) {
    // Switching the node off first restarts the effect even if it is still active from the
    // previous run.
    eventVictoryParticles->SetActive(false);
    eventVictoryParticles->SetActive(true);
  }
}

void UIGame::HideAttentionMap() {
  SetShown(attentionMap, false);
}

void UIGame::OnPlayerChanged() {
  PlayerData& player = StateServices::Player();
  // Init calls this directly, possibly before the player or the configuration is ready. Until both
  // are, the screen keeps the state Init gave it.
  if (!player.Initialized || !StateServices::HasData()) return;
  const GameData& data = StateServices::Data();
  PlanetSave* planet = player.PlanetsSave.CurrentPlanet();

  // 1. The creatures-discount marker.
  creaturesBoosterTimer = player.Timers.GetSharedTimerById(player.Timers.discountBoosterTimerId);
  SetShown(creaturesBonusObject, creaturesBoosterTimer && !creaturesBoosterTimer->IsFinished());

  // 2. The big buttons: gradual on planet 1, always elsewhere.
  const bool first = planet != nullptr && planet->planetId == 1;
  // Without a current planet these buttons keep their last state.
  if (planet != nullptr) {
    SetShown(creaturesBtn, !first || !planet->GetAvailableForPurchaseCreatures().empty());
    SetShown(upgradesBtn, !first || planet->HasAnyUpgradesAvailable());
    SetShown(boostersBtn,
             !first || Collected(planet->collection, data.Gameplay.boostersCreatureLock));
    SetShown(mapBtn, !first || Collected(planet->collection, data.Gameplay.mapCreatureLock));
    // A single epoch leaves nothing to choose between, so the strip appears from two on.
    if (epochsList) epochsList->GetNode().SetActive(planet->epochs.size() > 1);
  }

  // 3. Badges.
  UpdateBadges();

  // No planet counts as a normal one, so the standard panels show in that case.
  const bool eventPlanet = planet != nullptr && planet->IsEvent();
  const auto collectionSize = static_cast<int64_t>(player.PlanetsSave.collection.size());
  // 4. The slot machine.
  SetShown(slotsBtn, collectionSize >= data.Slots.availableFromCollectionSize && !eventPlanet);
  // Rewrites the label only when the number differs. The remembered value starts at -1, so a first
  // count of 0 is still written.
  if (player.SpinsNumber != lastSpinsNumberUpdate) {
    if (slotsNumberField) slotsNumberField->SetText(std::to_string(player.SpinsNumber));
    lastSpinsNumberUpdate = player.SpinsNumber;
  }

  // 5. The social gift and its day-long countdown.
  bool socials = collectionSize >= data.Gameplay.SocialsBonusActiveFromCreature &&
                 !player.Timers.IsSocialRewardTaken() && !eventPlanet;
  if (socials) {
    // Seconds left of the day that began at st. If that was an hour ago, 86,400 - 3,600 = 82,800
    // remain.
    const int64_t left =
        (player.Timers.st + kDayTicks - engine::DeviceClock::UtcNowTicks()) / kUtcTicksPerSecond;
    // Zero or less means the day is over. A full day or more means st is not yet in the past, as
    // after the device clock was set back. Both hide the button.
    if (left <= 0 || left >= 24 * 3600) {
      socials = false;
    } else if (socialsBtnTimer) {
      socialsBtnTimer->SetText(NUtils::FormatSecondsToTime(static_cast<int>(left)));
    }
  }
  SetShown(socialsBtn, socials);

  // 6. The slot machine's badge.
  SetShown(slotsAttention, collectionSize >= data.Slots.availableFromCollectionSize &&
                               !player.Timers.SlotsOpened());

  // 7. Panels. An event planet trades the normal panel and bubble ring for its own: the
  // creature bought with event money, its upgrades and the map, the bubble charges and the
  // battle button.
  if (bubbleProgress) bubbleProgress->GetNode().SetActive(!eventPlanet);
  // The two panels are switched from the same flag in opposite directions, so one of them shows at
  // a time.
  SetShown(bottomPanel, !eventPlanet);
  SetShown(carnageBtn, eventPlanet);
  SetShown(eventBubbleProgress, eventPlanet);
  SetShown(bottomEventPanel, eventPlanet);
  SetShown(eventOfferButton, false);
  if (eventPlanet && buyCreaturesBtnSoft) buyCreaturesBtnSoft->UpdatePrice();
}

namespace {

// Fills a badge memory once per run with the present value for every configured planet, so things
// already owned light nothing. A planet not yet owned gets 0 or false. After it is bought, its
// first visit with 3 creatures on sale therefore compares 3 with 0 and lights the badge.
template <class V>
void EnsureMemory(std::optional<std::map<int, V>>& dic, const GameData& data, PlayerData& player,
                  const std::function<V(PlanetSave&)>& valueOf) {
  if (dic) return;
  dic.emplace();
  for (const auto& p : data.Planets.planets) {
    PlanetSave* owned = player.PlanetsSave.GetPlanet(p.id);
    (*dic)[p.id] = owned != nullptr ? valueOf(*owned) : V{};
  }
}

// EnsureMemory must have run first, because the optional is dereferenced here. Any difference
// counts, a drop from 3 to 2 as much as a rise. The new value is stored at once, so one change
// lights the badge once, and nothing here puts it out.
template <class V>
void Compare(std::optional<std::map<int, V>>& dic, PlanetSave& planet, V value, Node* badge) {
  V& remembered = (*dic)[planet.planetId];
  if (remembered != value) {
    if (badge) badge->SetActive(true);
    remembered = value;
  }
}

}  // namespace

void UIGame::UpdateBadges() {
  PlayerData& player = StateServices::Player();
  const GameData& data = StateServices::Data();
  PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  if (planet == nullptr) return;
  const int boostersLock = data.Gameplay.boostersCreatureLock;
  const int mapLock = data.Gameplay.mapCreatureLock;
  // These are spelled out as std::function because the templates deduce V from them, which a bare
  // lambda would not allow.
  std::function<int(PlanetSave&)> creaturesOf = [](PlanetSave& p) {
    return static_cast<int>(p.GetAvailableForPurchaseCreatures().size());
  };
  std::function<int(PlanetSave&)> upgradesOf = [](PlanetSave& p) {
    return p.GetAvailableUpgradesNumber();
  };
  std::function<bool(PlanetSave&)> boostersOf = [boostersLock](PlanetSave& p) {
    return Collected(p.collection, boostersLock);
  };
  std::function<bool(PlanetSave&)> mapOf = [mapLock](PlanetSave& p) {
    return Collected(p.collection, mapLock);
  };
  // Each memory is filled before its comparison. On the first pass the current planet is then
  // compared with its own fresh value, so no badge lights.
  EnsureMemory(creaturesAttentionDic, data, player, creaturesOf);
  Compare(creaturesAttentionDic, *planet, creaturesOf(*planet), attentionCreatures);
  EnsureMemory(upgradesAttentionDic, data, player, upgradesOf);
  Compare(upgradesAttentionDic, *planet, upgradesOf(*planet), attentionUpgrades);
  EnsureMemory(boostersAttentionDic, data, player, boostersOf);
  Compare(boostersAttentionDic, *planet, boostersOf(*planet), attentionBoosters);
  EnsureMemory(mapAttentionDic, data, player, mapOf);
  Compare(mapAttentionDic, *planet, mapOf(*planet), attentionMap);
  // This ignores the memory: while a mission is active but not in progress, each player change
  // lights the map badge again, even after a click has put it out.
  if (player.Missions.HasActiveMission() && !player.Missions.IsInProgress())
    SetShown(attentionMap, true);
}

void UIGame::Update() {
  Tick(Time::DeltaTime());
}

void UIGame::Tick(float deltaTime) {
  // Hides the marker as soon as the timer runs out, without waiting for a player change. The timer
  // itself is the one OnPlayerChanged last stored.
  if (!creaturesBoosterTimer || creaturesBoosterTimer->IsFinished()) {
    SetShown(creaturesBonusObject, false);
  } else if (creaturesBonusTimerField) {
    creaturesBonusTimerField->SetText(FormatBoosterCountdown(creaturesBoosterTimer->SecondsLeft()));
  }
  lastTimerChecked += deltaTime;
  if (lastTimerChecked >= 1.0f) {
    // The surplus is dropped rather than carried over, so a long frame of 3 seconds causes one
    // check, not three.
    lastTimerChecked = 0;
    CheckEventTimeOut();
  }
}

void UIGame::CheckEventTimeOut() {
  PlayerData& player = StateServices::Player();
  PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  UICore* ui = UI();
  if (planet == nullptr || !planet->IsEvent() || ui == nullptr || ui->gameEventLost == nullptr)
    return;
  // Already open, so the next check must not open it again.
  if (ui->gameEventLost->Active()) return;
  const GameEventTimer* timer = player.PlanetsSave.GetTimerByEventId(planet->EventId());
  // An event without a timer is treated as still running.
  if (timer == nullptr || !timer->timer || !timer->timer->IsFinished()) return;
  // Nothing is recorded when another window is in the way, so the check simply repeats about a
  // second later until the screen is free.
  if (ui->IsSomethingShowing()) return;
  // The window needs the event's configuration. If the id is not found there, it stays closed.
  if (const GameEventData* event =
          StateServices::Data().GameEvents.FindEventById(planet->EventId()))
    ui->gameEventLost->Show(*event, planet->planetId);
}
