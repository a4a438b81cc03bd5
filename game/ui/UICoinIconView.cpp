/*
 * Keeps one image showing the coin picture that belongs to the player's current planet. Awake
 * subscribes to the player record's change event and refreshes once, every later change refreshes
 * again, and OnDestroy ends the subscription.
 */
#include "game/ui/UICoinIconView.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"

void UICoinIconView::Awake() {
  if (image == nullptr) image = GetNode().GetComponent<engine::Image>();
  StateServices::Player().OnChanged.Subscribe(this, [this] { Refresh(); });
  subscribed_ = true;
  Refresh();
}

void UICoinIconView::OnDestroy() {
  // Guards the case where Awake never ran and there is nothing to unsubscribe.
  if (subscribed_) StateServices::Player().OnChanged.Unsubscribe(this);
}

void UICoinIconView::Refresh() {
  PlayerData& player = StateServices::Player();
  if (!player.Initialized) return;
  const int planetId = player.PlanetsSave.currentPlanetId;
  if (planetId == lastPlanetId_) return;
  lastPlanetId_ = planetId;
  // Coin 0 stays chosen when the planet is missing, is no event planet or has no event data.
  int coinId = 0;
  const PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  if (planet != nullptr && planet->IsEvent() && StateServices::HasData()) {
    if (const GameEventData* e = StateServices::Data().GameEvents.FindByPlanetId(planetId))
      coinId = e->coinId;
  }
  if (Core::GameSettings == nullptr || image == nullptr) return;
  if (auto icon = Core::GameSettings->coinIcons.GetIcon(coinId)) image->SetPicture(*icon);
}
