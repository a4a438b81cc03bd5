#pragma once
// UIUpgrades: the upgrades of a normal planet, one UpgradeItem row per upgrade kind the scene
// data lists (assets/Scenes/Preload.json, the window's "items"). Opening refreshes every row,
// and while it is open every row refreshes each frame, so a step's timer counts down and a
// completed step shows its new level at once. Closing it in the game scene is a moment for an
// interstitial.
//
// A row that would stand for the same upgrade as an earlier row (the tap challenge's merge
// bonus is the plain merge bonus while the tap challenge is off) is left out.
#include <vector>

#include "game/ui/UpgradeRowsWindow.h"

namespace engine {
class Node;
}
class UpgradeItem;
struct WindowEntry;

class UIUpgrades : public UpgradeRowsWindow {
 public:
  void Init() override;

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  const std::vector<UpgradeItem*>& ShownRows() const override;

 private:
  std::vector<UpgradeItem*> shown_;
};
