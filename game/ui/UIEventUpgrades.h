#pragma once
// UIEventUpgrades: the upgrades of an event planet (the main screen opens it instead of the
// normal upgrades there): the player's damage, the bubble charges' time and number, the
// monsters' level, one UpgradeItem row each as the scene data lists them (the window's
// "items"). The rows are paid with the event's money or gems. Opening refreshes every row and
// they refresh each frame while open; closing it in the game scene is a moment for an
// interstitial.
#include <vector>

#include "game/ui/UpgradeRowsWindow.h"

namespace engine {
class Node;
}
class UpgradeItem;
struct WindowEntry;

class UIEventUpgrades : public UpgradeRowsWindow {
 public:
  void Init() override;

  static void BuildView(engine::Node& node, const WindowEntry& entry);
};
