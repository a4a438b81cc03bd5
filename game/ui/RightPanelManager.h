#pragma once
// RightPanelManager: keeps the column of optional buttons on the right of the main screen in
// shape. It counts the real buttons that are shown and fills the column with invisible
// placeholders: the first when none is shown, the second while fewer than two are.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class RightPanelManager : public engine::Component {
 public:
  std::vector<engine::Node*> realElements;
  std::vector<engine::Node*> fakeElements;  // two placeholders
  int minObjectNumber = 2;

  void Tick();

 protected:
  void Update() override { Tick(); }
};
