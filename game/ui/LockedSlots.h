#pragma once
// LockedSlots: the bottom bar shows what is still to come. Each button of the bar that has not
// opened yet stands as a dim padlock disc in its place, so the bar has its final shape from the
// first minute and a button that opens takes the place its padlock held.
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class LockedSlots : public engine::Component {
 public:
  // A slot of the bar and the padlock that stands in for it while it is hidden.
  std::vector<std::pair<engine::Node*, engine::Node*>> slots;

  // Builds a padlock slot of the bar's size under `row`, hidden.
  static engine::Node* BuildPadlock(engine::Node* row, const char* name);
  void Refresh();

 protected:
  void LateUpdate() override { Refresh(); }
};
