#include "game/ui/RightPanelManager.h"

#include "engine/scene/Node.h"

void RightPanelManager::Tick() {
  int shown = 0;
  for (engine::Node* n : realElemets)
    if (n != nullptr && n->ActiveInHierarchy()) ++shown;
  if (fakeElemets.size() > 0 && fakeElemets[0] != nullptr) fakeElemets[0]->SetActive(shown == 0);
  if (fakeElemets.size() > 1 && fakeElemets[1] != nullptr) fakeElemets[1]->SetActive(shown < 2);
}
