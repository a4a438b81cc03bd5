#pragma once
// Settings shared by a node and everything under it: alpha multiplies the alpha of every
// picture and text below; interactable false makes the buttons below ignore presses (they
// still block them); blocksRaycasts false lets touches pass through to what lies behind (or
// to the board). Nested groups combine, unless ignoreParentGroups is set.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine
