#pragma once
// UILoader: the loading screen, open in state Loading. Its bar creeps forward with a little
// randomness, slowing as it fills, and stops at 80 % until Core says loading is complete; then
// it runs to the end.
#include "game/ui/UIBase.h"

namespace engine {
class RectTransform;
class Node;
}  // namespace engine
struct WindowEntry;

class UILoader : public UIBase {
 public:
  engine::RectTransform* progress = nullptr;
  float progressVal = 0;
  bool complete = false;

  void Show() override;
  void SetComplete();
  // One frame; r is the random factor in [0.1, 2).
  void Step(float frameSeconds, float r);

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;
};
