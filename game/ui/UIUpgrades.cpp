/*
 * Initializes every row and keeps in shown_ the first one for each upgradeData entry; a later row
 * with the same entry is switched off and left out of ShownRows.
 */
#include "game/ui/UIUpgrades.h"

#include "engine/scene/Node.h"
#include "game/ui/UpgradeItem.h"

using namespace engine;

void UIUpgrades::Init() {
  shown_.clear();
  for (UpgradeItem* row : items) {
    row->Init();
    bool duplicate = false;
    // Rows without upgradeData never count as duplicates.
    for (UpgradeItem* earlier : shown_)
      duplicate = duplicate || (row->upgradeData && earlier->upgradeData == row->upgradeData);
    if (duplicate)
      row->GetNode().SetActive(false);
    else
      shown_.push_back(row);
  }
}

const std::vector<UpgradeItem*>& UIUpgrades::ShownRows() const {
  return shown_;
}

void UIUpgrades::BuildView(Node& node, const WindowEntry& entry) {
  BuildRows(node, entry, 1500, *node.GetComponent<UIUpgrades>());
}
