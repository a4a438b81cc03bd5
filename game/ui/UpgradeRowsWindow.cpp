#include "game/ui/UpgradeRowsWindow.h"

#include <stdexcept>

#include "engine/scene/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UpgradeItem.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UpgradeRowsWindow::Show() {
  UIBase::Show();
  shownByPlayer_ = true;
  UpdateRows();
}

void UpgradeRowsWindow::Hide() {
  // The first-time set-up hides every window once; only a window the player saw counts.
  const bool wasOpen = Active() && shownByPlayer_;
  shownByPlayer_ = false;
  if (wasOpen && UIHooks::Get().CallIsGameScene()) UIHooks::Get().CallPeriodicAdsTrigger();
  UIBase::Hide();
}

void UpgradeRowsWindow::Update() {
  if (Active()) UpdateRows();
}

void UpgradeRowsWindow::UpdateRows() {
  for (UpgradeItem* row : ShownRows()) row->UpdateUI();
}

void UpgradeRowsWindow::BuildRows(Node& node, const WindowEntry& entry, float height,
                                  UpgradeRowsWindow& window,
                                  const std::function<void(UpgradeItem&)>& onRow) {
  Node* panel =
      PopupFrame(&node, {1010, height}, entry.title.empty() ? "upgrades_title" : entry.title);

  Node* scroll = Ui(panel, "Scroll");
  Rt(scroll)->Stretch(24, 30, 24, 170);
  scroll->AddComponent<RectMask>()->padding = 0;
  scroll->AddComponent<Image>()->color = Color::Clear();
  auto* sv = scroll->AddComponent<ScrollView>();
  sv->horizontal = false;
  Node* content = Ui(scroll, "Content");
  Rt(content)->anchorMin = {0, 1};
  Rt(content)->anchorMax = {1, 1};
  Rt(content)->pivot = {0.5f, 1};
  Rt(content)->sizeDelta = {0, 0};
  auto* v = content->AddComponent<VerticalLayoutGroup>();
  v->spacing = 18;
  v->padding = {6, 6, 10, 20};
  v->childControlWidth = true;
  v->childControlHeight = true;
  v->childForceExpandWidth = true;
  content->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  sv->content = Rt(content);

  for (const std::string& name : entry.items) {
    auto type = EnumFromName<UpgradeType>(name);
    if (!type)
      throw std::runtime_error("Scenes/Preload: " + entry.className + " lists \"" + name +
                               "\", which is no upgrade kind");
    UpgradeItem* row = UpgradeItem::Build(*content, *type);
    if (onRow) onRow(*row);
    window.items.push_back(row);
  }
}
