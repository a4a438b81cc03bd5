#pragma once
// EventProgressBar: how far the event planet's merging has come, on the money bar. Each merge
// counts once; reaching the event's last creature takes 2^depth merges, where the depth is the
// number of creatures along the event's epochs. The markers sit at 2^i / 2^n of the bar, so
// each marks the next creature's worth of merges.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine
struct EpochsData;

class EventProgressBar : public engine::Component {
 public:
  engine::RectTransform* progressImage = nullptr;
  std::vector<engine::Node*> pointers;

  void Refresh();
  // The creatures along the event epoch and the epochs after it (through the first next epoch
  // of each); an epoch met a second time ends the walk.
  static int Depth(const EpochsData& epochs, int eventEpochId);
  // mergeCount / 2^depth held within 0..1, for any depth.
  static float Fill(int mergeCount, int depth);
  // The horizontal place of marker i of n: 2^i / 2^n.
  static float PointerPlace(int i, int n);

 protected:
  void Start() override;
};
