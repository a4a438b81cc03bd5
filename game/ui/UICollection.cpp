/*
 * Shows the creature collection as rows of cells under a progress line. Setup turns a planet's
 * start epoch into rows and builds one list item per row; Refresh then walks both lists in
 * parallel and fills the cells, so the two must keep the same order. SetupForCurrentPlanet only
 * rebuilds, leaving the new cells to be filled by the next Refresh. Found and Progress read the
 * same source: the planet's own list on an event planet, the shared list elsewhere.
 */
#include "game/ui/UICollection.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/CollectionListItem.h"
#include "game/ui/CollectionSingleItem.h"
#include "game/ui/UICore.h"
#include "game/ui/UISettings.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {
bool Contains(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

void UICollection::Init() {
  if (wired_) return;
  wired_ = true;
  if (settingsBtn)
    settingsBtn->onClick.Add([] {
      if (Core::UI && Core::UI->settings) Core::UI->settings->Show();
    });
}

void UICollection::Setup(int planetId) {
  // Both early returns come before anything is cleared, so a failed Setup leaves the old rows,
  // items and planet id as they were.
  if (!StateServices::HasData()) return;
  const PlanetSave* p = StateServices::Player().PlanetsSave.GetPlanet(planetId);
  if (p == nullptr) return;
  for (CollectionListItem* item : items) {
    // Hidden first, so that an old row cannot show beside the new ones should its node outlive
    // this call.
    item->GetNode().SetActive(false);
    item->GetNode().Destroy();
  }
  items.clear();
  rows = CollectionTree::Build(StateServices::Data().Epochs, p->StartEpoch());
  // Without a template or a list the rows exist but have no items, and the loop in Refresh then
  // has nothing to fill.
  if (listItemTemplate && list)
    for (const CollectionRow& row : rows) {
      CollectionListItem* item = listItemTemplate(*list);
      item->Setup(row);
      items.push_back(item);
    }
  planet = planetId;
  firstTimerSetuped = true;
}

void UICollection::SetupForCurrentPlanet() {
  // Before the first build there is nothing to follow: Show builds for whichever planet is current
  // by then.
  if (!firstTimerSetuped) return;
  const int current = StateServices::Player().PlanetsSave.currentPlanetId;
  if (current != planet) Setup(current);
}

// Judges by the planet the rows were built for, not by the current one. If that planet is no
// longer in the record, the shared list decides.
bool UICollection::Found(int creatureId) const {
  const PlayerData& player = StateServices::Player();
  const PlanetSave* p = player.PlanetsSave.GetPlanet(planet);
  if (p != nullptr && p->IsEvent()) return Contains(p->collection, creatureId);
  return Contains(player.PlanetsSave.collection, creatureId);
}

// On an event planet the total is the size of its start epoch alone: 4 creatures collected out of
// an epoch of 12 give (4, 12). Missing configuration data or an unknown epoch gives a total of 0.
std::pair<int, int> UICollection::Progress() const {
  const PlayerData& player = StateServices::Player();
  const PlanetSave* p = player.PlanetsSave.GetPlanet(planet);
  if (p != nullptr && p->IsEvent()) {
    const EpochData* start =
        StateServices::HasData() ? StateServices::Data().Epochs.FindById(p->StartEpoch()) : nullptr;
    return {static_cast<int>(p->collection.size()),
            start ? static_cast<int>(start->creatures.size()) : 0};
  }
  return {static_cast<int>(player.PlanetsSave.collection.size()),
          StateServices::HasData() ? StateServices::Data().Creatures.CollectionLength : 0};
}

void UICollection::Refresh() {
  const auto [found, total] = Progress();
  if (progressField)
    progressField->SetText(
        UIText::Format("collection_progress", {std::to_string(found), std::to_string(total)}));
  for (size_t r = 0; r < rows.size() && r < items.size(); ++r) {
    const CollectionRow& row = rows[r];
    CollectionListItem* item = items[r];
    for (size_t k = 0; k < row.cells.size() && k < item->innerItems.size(); ++k) {
      CollectionSingleItem* cell = item->innerItems[k];
      // In a Names row the cell's number goes to ShowEpochName; in other rows it is a creature id,
      // with 0 for a place that holds no creature.
      if (row.kind == CollectionRow::Kind::Names) {
        cell->ShowEpochName(row.cells[k]);
      } else if (row.cells[k] == 0) {
        cell->ShowEmpty();
      } else {
        // lines is indexed without a bound of its own, so a row needs an entry there for every
        // creature cell.
        cell->ShowCreature(row.cells[k], Found(row.cells[k]), row.lines[k]);
      }
    }
  }
}

void UICollection::Show() {
  // Builds again when the player no longer has the planet the rows belong to.
  if (!firstTimerSetuped || !StateServices::Player().PlanetsSave.HasPlanet(planet))
    Setup(StateServices::Player().PlanetsSave.currentPlanetId);
  Refresh();
  UIBase::Show();
}

void UICollection::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UICollection>();
  Node* panel = PopupFrame(&node, {1010, 1640}, "collection_title");

  Text* progress = Label(panel, "Progress", "", 42, kInk, TextAnchor::MiddleCenter, true);
  Place(&progress->GetNode(), {0.5f, 1}, {0, -180}, {680, 70});
  FitOneLine(progress, 24);
  w->progressField = progress;

  Button* settings = RoundButton(panel, "Settings", "⚙️", kBlue, kBlueTop, 96);
  Place(&settings->GetNode(), {0, 1}, {36, -166}, {96, 96});
  w->settingsBtn = settings;

  Node* scroll = Ui(panel, "Scroll");
  Rt(scroll)->Stretch(20, 30, 20, 280);
  scroll->AddComponent<RectMask>()->padding = 0;
  auto* hit = scroll->AddComponent<Image>();
  hit->color = Color::Hex(0xf6f0ff);
  hit->shape = Image::Shape::RoundedRect;
  hit->cornerRadius = 36;
  auto* sv = scroll->AddComponent<ScrollView>();
  sv->horizontal = false;
  Node* content = Ui(scroll, "Content");
  // Stretched across the top edge with the pivot at the top, so the content grows downwards as
  // rows are added.
  Rt(content)->anchorMin = {0, 1};
  Rt(content)->anchorMax = {1, 1};
  Rt(content)->pivot = {0.5f, 1};
  Rt(content)->sizeDelta = {0, 0};
  auto* v = content->AddComponent<VerticalLayoutGroup>();
  v->padding = {0, 0, 30, 40};
  v->childControlWidth = true;
  v->childControlHeight = true;
  v->childForceExpandWidth = true;
  // Takes the height from what the layout group prefers for its rows. Without it the content would
  // stay at its height of 0 and leave nothing to scroll.
  content->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  sv->content = Rt(content);
  w->list = content;
  w->listItemTemplate = [](Node& parent) { return CollectionListItem::Build(parent); };
}
