#pragma once
// EpochsList: the strip of epoch buttons on the main screen. One button exists for every
// configured epoch (the last configured one first); a button shows only when the current planet
// owns its epoch, warns when that epoch's board is full, and switches the board to it. The
// epoch the board shows carries the arrow and cannot be pressed. A freshly reached epoch
// (SetNewEpochId) opens the new-epoch window when its button is first pressed.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

struct EpochListItem {
  engine::Node* node = nullptr;
  engine::Button* btn = nullptr;
  engine::Image* epochIconImage = nullptr;
  engine::Node* alertImage = nullptr;
  engine::Node* arrowImage = nullptr;
  int epoch = 0;
};

class EpochsList : public engine::Component {
 public:
  // A button's side and the gap between buttons while they all fit the strip; with more epochs
  // than that the buttons shrink together, down to kMinItemSize.
  static constexpr float kItemSize = 96;
  static constexpr float kItemSpacing = 10;
  static constexpr float kMinItemSize = 56;

  // Builds one button under the given parent (the strip's template).
  std::function<EpochListItem(engine::Node& parent)> templateItem;
  std::vector<EpochListItem> items;
  int newEpochId = 0;

  void Init();
  const EpochListItem* GetItem(int epochId) const;
  void SetNewEpochId(int epochId) { newEpochId = epochId; }
  // As a click on that epoch's button.
  void OpenEpoch(int epochId);
  void Refresh();
  void UpdateArrows(int selectedEpochId);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void FitItems(int shown);
  bool initialized_ = false;
};
