#pragma once
// UpgradeRowsWindow: what the upgrades windows of a normal and of an event planet share: a popup
// with a scrolling column of UpgradeItem rows, one per upgrade kind the scene data lists (the
// window's "items" in assets/Scenes/Preload.json). Opening refreshes the rows and they refresh
// each frame while it is open, so a step's timer counts down and a completed step shows its new
// level at once. Closing it in the game scene is a moment for an interstitial.
#include <functional>
#include <vector>

#include "game/ui/UIBase.h"

namespace engine {
class Node;
}
class UpgradeItem;
struct WindowEntry;

class UpgradeRowsWindow : public UIBase {
 public:
  std::vector<UpgradeItem*> items;

  void Show() override;
  void Hide() override;
  void UpdateRows();

 protected:
  void Update() override;
  // The rows that are refreshed: every row unless the window leaves some out.
  virtual const std::vector<UpgradeItem*>& ShownRows() const { return items; }
  // Builds the popup (`height` canvas units tall) and a row for each listed kind; onRow, when
  // given, finishes each row as the window wants it.
  static void BuildRows(engine::Node& node, const WindowEntry& entry, float height,
                        UpgradeRowsWindow& window,
                        const std::function<void(UpgradeItem&)>& onRow = nullptr);

 private:
  bool shownByPlayer_ = false;
};
