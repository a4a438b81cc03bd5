/*
 * Creates the epoch buttons once and from then on only updates them. Init needs the template and
 * the game data; it builds the items, then subscribes to player changes and epoch selection. A
 * player change runs the full Refresh, which sets visibility, alerts, arrows and sizes, while a
 * selection change only moves the arrow. A click goes through OpenEpoch, which asks for the switch
 * through UIHooks.
 */
#include "game/ui/EpochsList.h"

#include <algorithm>

#include "engine/io/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINewEpoch.h"

void EpochsList::Init() {
  // Leaving before the flag is set means that a call made too early does no harm and Init can be
  // called again later.
  if (initialized_ || !templateItem || !StateServices::HasData()) return;
  initialized_ = true;
  const GameData& data = StateServices::Data();
  for (const EpochData& epoch : data.Epochs.epochs) {
    EpochListItem item = templateItem(GetNode());
    item.epoch = epoch.id;
    // Each new button goes to the front of the strip, so the last configured epoch ends up first,
    // while the items vector keeps the configured order.
    if (item.node) item.node->SetSiblingIndex(0);
    // The epoch's picture is its first creature's, unless a picture of the epoch exists.
    if (item.epochIconImage && engine::Resources::Default().Exists(epoch.EpochIconPath())) {
      item.epochIconImage->SetPicture(epoch.EpochIconPath());
    } else if (item.epochIconImage && Core::GameSettings && !epoch.creatures.empty()) {
      if (auto icon = Core::GameSettings->creaturesIcons.GetIcon(epoch.creatures.front()))
        item.epochIconImage->SetPicture(*icon);
    }
    // Only the id is captured, so the handler does not depend on the local item, which is copied
    // into the vector.
    const int id = epoch.id;
    if (item.btn) item.btn->onClick.Add([this, id] { OpenEpoch(id); });
    items.push_back(item);
  }
  StateServices::Player().OnChanged.Subscribe(this, [this] { Refresh(); });
  UIHooks::Get().OnEpochSelected.Subscribe(this, [this](int id) { UpdateArrows(id); });
  Refresh();
}

void EpochsList::OnDestroy() {
  StateServices::Player().OnChanged.Unsubscribe(this);
  UIHooks::Get().OnEpochSelected.Unsubscribe(this);
}

const EpochListItem* EpochsList::GetItem(int epochId) const {
  for (const auto& i : items)
    if (i.epoch == epochId) return &i;
  return nullptr;
}

void EpochsList::OpenEpoch(int epochId) {
  UIHooks::Get().CallSelectEpoch(epochId, true);
  if (epochId == newEpochId) {
    if (Core::UI && Core::UI->newEpoch) Core::UI->newEpoch->Show(epochId);
    // Cleared after the first opening, so later presses only select the epoch.
    newEpochId = 0;
  }
}

void EpochsList::OnEnable() {
  // The strip may have missed updates while disabled. Before Init there is nothing to refresh, and
  // Init does its own Refresh at the end.
  if (initialized_) Refresh();
}

void EpochsList::Refresh() {
  if (!initialized_ || !StateServices::Player().Initialized) return;
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  for (auto& item : items) {
    // Without a current planet no epoch counts as owned, so all buttons are hidden.
    const bool owned = planet != nullptr && std::find(planet->epochs.begin(), planet->epochs.end(),
                                                      item.epoch) != planet->epochs.end();
    if (item.node) item.node->SetActive(owned);
    if (item.alertImage)
      item.alertImage->SetActive(owned && !UIHooks::Get().CallEnoughSpaceForSpawn(item.epoch));
  }
  UpdateArrows(UIHooks::Get().CallSelectedEpochId());
  int shown = 0;
  for (auto& item : items)
    if (item.node && item.node->ActiveSelf()) ++shown;
  FitItems(shown);
}

void EpochsList::FitItems(int shown) {
  auto* strip = GetNode().GetComponent<engine::RectTransform>();
  if (!strip || shown <= 0) return;
  const float height = strip->Size().y;
  // A strip with no height yet gives nothing to divide, so the buttons keep their size.
  if (height <= 0) return;
  // The gaps are taken off before dividing. In a strip 500 high, three buttons would get 160 and
  // are held to 96, five get (500 - 40) / 5 = 92, and eight would get 53.75 and are raised to 56.
  float side = (height - kItemSpacing * static_cast<float>(shown - 1)) / static_cast<float>(shown);
  side = std::clamp(side, kMinItemSize, kItemSize);
  // Hidden buttons are resized too, so all items share the same side.
  for (auto& item : items)
    if (item.node)
      if (auto* rt = item.node->GetComponent<engine::RectTransform>()) rt->sizeDelta = {side, side};
}

void EpochsList::UpdateArrows(int selectedEpochId) {
  for (auto& item : items) {
    const bool selected = item.epoch == selectedEpochId;
    if (item.arrowImage) item.arrowImage->SetActive(selected);
    if (item.btn) item.btn->interactable = !selected;
  }
}
