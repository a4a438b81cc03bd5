/*
 * Builds a card with one row for each mission id in the scene data and decides at every opening
 * which rows to offer. BuildView creates the rows once; Show then switches them on or off,
 * refreshes the visible ones and fits the card's height, creating none itself.
 */
#include "game/ui/UIMissionsList.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/MissionListItem.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

constexpr float kChrome = 240;  // the title ribbon and the margins
constexpr float kRowPitch = 210;
constexpr float kMaxHeight = 1700;

}  // namespace

void UIMissionsList::Show() {
  UIBase::Show();
  const bool tutorial = StateServices::Player().Missions.IsTutorial();
  if (tutorialTitle) tutorialTitle->SetActive(tutorial);
  if (simpleTitle) simpleTitle->SetActive(!tutorial);
  int shown = 0;
  for (MissionListItem* item : items) {
    const bool visible = item->Visible(tutorial);
    item->GetNode().SetActive(visible);
    if (visible) item->Refresh();
    if (visible) ++shown;
  }
  // The card is as tall as the rows it offers.
  if (panel)
    Rt(panel)->sizeDelta.y = std::min(kMaxHeight, kChrome + kRowPitch * std::max(shown, 1));
}

void UIMissionsList::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIMissionsList>();
  std::vector<int> ids;
  for (const std::string& item : entry.items) {
    size_t used = 0;
    int id = 0;
    try {
      id = std::stoi(item, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // The whole text must be a positive number. "7x" parses as 7 but uses only one of its two
    // characters, "0" is used up but fails the id test, and a number too large for an int throws
    // and leaves used at 0.
    if (used != item.size() || id <= 0)
      throw std::runtime_error("Scenes/Preload: " + entry.className + " lists \"" + item +
                               "\", which is not a mission id");
    ids.push_back(id);
  }
  const int rows = std::max(1, static_cast<int>(ids.size()));
  Node* panel = PopupFrame(&node, {940, std::min(kMaxHeight, kChrome + kRowPitch * rows)},
                           entry.title.empty() ? "missions_title" : entry.title);
  w->panel = panel;
  w->simpleTitle = panel->Find("Title");
  // The tutorial's title lies where the usual one does; one of the two shows.
  Node* tutorial = Ui(panel, "TutorialTitle");
  Rt(tutorial)->anchorMin = {0, 1};
  Rt(tutorial)->anchorMax = {1, 1};
  Rt(tutorial)->pivot = {0.5f, 1};
  Rt(tutorial)->sizeDelta = {-200, 150};
  Text* t = KeyLabel(tutorial, "Text", "mission_tutorial_title", 58, Color::White(),
                     TextAnchor::MiddleCenter, true);
  t->outlineWidth = 3;
  t->outlineColor = Color(40, 10, 90, 160);
  FitOneLine(t, 30);
  tutorial->SetActive(false);
  w->tutorialTitle = tutorial;

  Node* list = Ui(panel, "List");
  Rt(list)->Stretch(30, 50, 30, 180);
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 20;
  layout->childAlignment = TextAnchor::UpperCenter;
  for (int id : ids) w->items.push_back(MissionListItem::Build(list, id, 880));
}
