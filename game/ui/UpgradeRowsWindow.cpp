/*
 * Builds a popup with a column of upgrade rows from a window entry and keeps those rows current.
 * BuildRows fills the window's items, and UpdateRows later walks whatever ShownRows returns, so an
 * override there narrows the refresh without touching the list. Show sets a mark that the player
 * opened the window, and Hide uses it up when deciding on the periodic ads trigger.
 */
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
  // Cleared on every Hide, so a second Hide with no Show in between finds wasOpen false and cannot
  // reach the ads trigger again.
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

  ScrollView* sv = ScrollColumn(panel);
  Node* content = &sv->content->GetNode();

  for (const std::string& name : entry.items) {
    auto type = EnumFromName<UpgradeType>(name);
    // An unknown name stops the build by exception; rows made for earlier names are already in
    // window.items by then.
    if (!type)
      throw std::runtime_error("Scenes/Preload: " + entry.className + " lists \"" + name +
                               "\", which is no upgrade kind");
    UpgradeItem* row = UpgradeItem::Build(*content, *type);
    // The callback runs before the row joins items, so it must work on the row it is given and not
    // look for it in the window.
    if (onRow) onRow(*row);
    window.items.push_back(row);
  }
}
