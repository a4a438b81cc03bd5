/*
 * Runs the planet map while it is open: taps become travel, purchases or other windows, and player
 * data becomes badges, a countdown and planet entries. Init wires the buttons once; Show refreshes
 * everything, subscribes to player changes and requests one scroll, and Hide undoes the
 * subscription. Tick carries the work that needs time: it retries the requested scroll until the
 * layout has a height, refreshes the countdown about once a second and moves the background with
 * the scroll position.
 */
#include "game/ui/UIMap.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/numbers/StringsCache.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/GameEventPlanetButton.h"
#include "game/ui/PlanetBtn.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIGameEventLost.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIInstagramReward.h"
#include "game/ui/UIMissionEmpty.h"

namespace {

void ShowNode(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

void UIMap::Init() {
  // Guards against a second Init adding the handlers again, which would make one tap act twice.
  // The event button's own Init stays outside the guard and runs on each call.
  if (!wired_) {
    wired_ = true;
    for (PlanetBtn* item : planetItems)
      if (item && item->btn) item->btn->onClick.Add([this, item] { OnPlanetClick(*item); });
    if (missionsBtn)
      missionsBtn->onClick.Add([this] {
        UIMissionEmpty::OpenMissions();
        ShowNode(missionAttention, false);
      });
    if (closeBtn)
      closeBtn->onClick.Add([] {
        if (Core::UI) Core::UI->SetState(UIState::Game);
      });
    if (instagramButton)
      instagramButton->onClick.Add([] {
        if (Core::UI && Core::UI->instagramReward) Core::UI->instagramReward->Show();
        if (UIHooks::Get().SendInstagramMapButton) UIHooks::Get().SendInstagramMapButton();
      });
    // Closing the lost-event window can change what the event planet has to show, so its button is
    // refreshed then.
    if (Core::UI && Core::UI->gameEventLost)
      Core::UI->gameEventLost->onHide.Subscribe(this, [this] {
        if (startEventButton) startEventButton->UpdateUI();
      });
    if (startEventButton)
      startEventButton->OnEventButtonClick.Subscribe(this,
                                                     [this] { OnEventButtonClicked.Raise(); });
  }
  if (startEventButton) startEventButton->Init();
}

void UIMap::Show() {
  // Read before UIBase::Show changes the state: a repeated Show of an open map refreshes it but
  // leaves the player's scroll position alone.
  const bool wasOpen = Active();
  UIBase::Show();
  updateUI();
  updateTimer();
  if (startEventButton) startEventButton->UpdateUI();
  if (!subscribed_) {
    subscribed_ = true;
    StateServices::Player().OnChanged.Subscribe(this, [this] {
      if (StateServices::Player().Initialized) updateUI();
    });
  }
  if (!wasOpen) scrollPending_ = 1;
}

void UIMap::Hide() {
  const bool wasOpen = Active();
  // The ad trigger fires only for a map that was really open, and before UIBase::Hide closes it.
  if (wasOpen && UIHooks::Get().CallIsGameScene()) UIHooks::Get().CallPeriodicAdsTrigger();
  UIBase::Hide();
  if (subscribed_) {
    subscribed_ = false;
    StateServices::Player().OnChanged.Unsubscribe(this);
  }
  if (wasOpen && Core::UI && Core::UI->game) {
    Core::UI->game->HideAttentionMap();
    Core::UI->game->OnPlayerChanged();
  }
}

void UIMap::updateUI() {
  PlayerData& player = StateServices::Player();
  const MissionsSave& missions = player.Missions;
  // A mission that is active but no longer in progress is waiting to be collected, so it gets the
  // attention mark; a running one gets the countdown instead.
  ShowNode(missionAttention, missions.HasActiveMission() && !missions.IsInProgress());
  ShowNode(missionTimerObject, missions.IsInProgress());
  if (instagramButton)
    instagramButton->GetNode().SetActive(!player.Timers.IsInstagramRewardTaken());
  for (PlanetBtn* item : planetItems)
    if (item) item->Refresh();
}

void UIMap::updateTimer() {
  // Restarts the one-second wait in Tick, also when Show makes the call.
  lastTimerUpdate = 0;
  PlayerData& player = StateServices::Player();
  const MissionsSave& missions = player.Missions;
  const PlayerTimer* timer = missions.HasActiveMission() && missions.missionInProgress
                                 ? player.Timers.GetTimerById(missions.missionInProgress->timerId)
                                 : nullptr;
  if (timer && timer->SecondsLeft() > 0) {
    // Splits the seconds with integer division: 3725 gives 3725 / 3600 = 1 hour, 125 / 60 = 2
    // minutes and 5 seconds.
    const int s = timer->SecondsLeft();
    if (missionsTimer)
      missionsTimer->SetText(StringsCache::GetNumberWithZero(s / 3600) + "h " +
                             StringsCache::GetNumberWithZero(s % 3600 / 60) + "m " +
                             StringsCache::GetNumberWithZero(s % 60) + "s");
  } else {
    // With no time left the countdown has to give way to the attention mark, which updateUI works
    // out.
    updateUI();
  }
}

void UIMap::OnPlanetClick(PlanetBtn& item) {
  PlayerData& player = StateServices::Player();
  PlanetsSave& planets = player.PlanetsSave;
  if (item.Owned()) {
    planets.SetCurrentPlanet(item.planetId, true);
    if (Core::UI) Core::UI->SetState(UIState::Game);
    UIHooks::Get().CallPlayUI(UISoundType::UIToMap);
    return;
  }
  if (!StateServices::HasData()) return;
  const PlanetsData& table = StateServices::Data().Planets;
  const PlanetData* planet = table.FindPlanet(item.planetId);
  if (!planet) return;
  const Price price = table.GetPrice(*planet);
  // The planet is added only once the payment went through. A refused payment falls through to the
  // bank for the currency of the price; a price of another type leaves the map as it is.
  if (player.SpendMoney(price, GameCategory::planet, GameScreen::map, planet->planetName)) {
    planets.AddPlanet(item.planetId, true, 1);
    updateUI();
    return;
  }
  if (!Core::UI) return;
  if (price.priceType == MoneyType::Hard) Core::UI->SetState(UIState::BankHard);
  if (price.priceType == MoneyType::Soft) Core::UI->SetState(UIState::BankSoft);
}

void UIMap::ScrollToItem(engine::Node* item) {
  // The entry is kept after the scroll and also steers later openings, until another call replaces
  // or clears it.
  scrollItem_ = item;
  if (Active()) scrollPending_ = 1;
}

bool UIMap::ScrollToCurrentPlanet() {
  if (!scrollRect || !scrollRect->content) return true;
  engine::RectTransform* content = scrollRect->content;
  auto* view = scrollRect->GetNode().GetComponent<engine::RectTransform>();
  // The layout runs with the drawing; an offscreen run may not have drawn since the map opened.
  engine::UISystem::Layout(
      {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
  const float viewHeight = view ? view->Rect().h : 0;
  // Before its first layout the scroll area has no height yet: try again next frame.
  if (viewHeight <= 0) {
    return false;
  }
  // The furthest the content can move: 0 shows its top, room its bottom. Content shorter than the
  // view gives 0 and stays put.
  const float room = std::max(0.0f, content->sizeDelta.y - viewHeight);
  // The first planet sits at the bottom: without a planet to show the map opens there.
  float target = room;
  const int current = StateServices::Player().PlanetsSave.currentPlanetId;
  auto centreOn = [&](engine::RectTransform* rt) {
    // Distance from the content's top to the entry's middle. An entry at y = -2000 with height 500
    // has its middle at 2250; a view 1300 high then needs a target of 2250 - 650 = 1600.
    const float centre = -rt->anchoredPosition.y + rt->sizeDelta.y / 2;
    target = centre - viewHeight / 2;
  };
  for (PlanetBtn* item : planetItems) {
    auto* rt = item ? item->GetNode().GetComponent<engine::RectTransform>() : nullptr;
    if (rt && item->planetId == current && !scrollItem_) centreOn(rt);
  }
  if (auto* rt = scrollItem_ ? scrollItem_->GetComponent<engine::RectTransform>() : nullptr)
    centreOn(rt);
  // Leftover scroll momentum would carry the content away from the position set next.
  scrollRect->StopMovement();
  content->anchoredPosition = {content->anchoredPosition.x, std::clamp(target, 0.0f, room)};
  return true;
}

void UIMap::Update() {
  Tick(engine::Time::DeltaTime());
}

void UIMap::Tick(float deltaTime) {
  // The map is laid out at the end of a frame it is open in; the scroll waits for that.
  if (scrollPending_ > 0 && ScrollToCurrentPlanet()) scrollPending_ = 0;
  lastTimerUpdate += deltaTime;
  if (lastTimerUpdate > 1.0f) updateTimer();
  if (scrollRect && backgroundRt) {
    engine::Vec2 p = scrollRect->NormalizedPosition();
    // The clamp keeps the background within its two end positions when the scroll position leaves
    // the range 0 to 1.
    backgroundRt->anchoredPosition = {
        engine::Lerp(backgroundMaxMinX.x, backgroundMaxMinX.y, std::clamp(p.x, 0.0f, 1.0f)),
        engine::Lerp(backgroundMaxMinY.x, backgroundMaxMinY.y, std::clamp(p.y, 0.0f, 1.0f))};
  }
}
