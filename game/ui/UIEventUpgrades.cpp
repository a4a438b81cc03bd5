#include "game/ui/UIEventUpgrades.h"

#include "engine/scene/Node.h"
#include "game/ui/UICoinIconView.h"
#include "game/ui/UpgradeItem.h"

using namespace engine;

void UIEventUpgrades::Init() {
  for (UpgradeItem* row : items) row->Init();
}

void UIEventUpgrades::BuildView(Node& node, const WindowEntry& entry) {
  BuildRows(node, entry, 1300, *node.GetComponent<UIEventUpgrades>(), [](UpgradeItem& row) {
    // The steps are paid in the event's money: its buy button wears the event's coin.
    if (Node* buy = row.GetNode().FindDescendant("Button-purchase soft"))
      if (Node* icon = buy->FindDescendant("Icon")) icon->AddComponent<UICoinIconView>();
  });
}
