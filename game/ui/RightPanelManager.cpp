/*
 * Pads the column each frame: with no real button shown both placeholders are on, with one only
 * the second, with two neither.
 */
#include "game/ui/RightPanelManager.h"

#include "engine/scene/Node.h"

void RightPanelManager::Tick() {
  int shown = 0;
  for (engine::Node* n : realElements)
    if (n != nullptr && n->ActiveInHierarchy()) ++shown;
  if (fakeElements.size() > 0 && fakeElements[0] != nullptr) fakeElements[0]->SetActive(shown == 0);
  if (fakeElements.size() > 1 && fakeElements[1] != nullptr) fakeElements[1]->SetActive(shown < 2);
}
