#pragma once
// TutorialOverlay: the dim layer of the map tutorials. It lies over every window (a canvas of
// its own at sorting order 50) and swallows every tap, so the only things a player can touch
// are the buttons a TutorialHighlight raises above it (order 100). Several tutorials may want it
// at once; it shows while any of them holds it, and fades in rather than snapping.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Node;
class CanvasGroup;
}  // namespace engine

class TutorialOverlay : public engine::Component {
 public:
  static constexpr int kSortingOrder = 50;
  static constexpr const char* kNodeName = "TutorialOverlay";

  // Builds the hidden overlay under the interface's root.
  static TutorialOverlay* Build(engine::Node& root);

  // `owner` wants the overlay shown (true) or no longer (false).
  void Hold(const void* owner, bool shown);
  bool Shown() const { return !holders_.empty(); }
  // The fade of one frame.
  void Step(float dt);

 protected:
  void Update() override;

 private:
  std::vector<const void*> holders_;
  engine::Node* layer_ = nullptr;
  engine::CanvasGroup* group_ = nullptr;
};
