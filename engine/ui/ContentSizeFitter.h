#pragma once
// Sizes its own node to its content: the preferred (or minimum) size of its layout group, text
// or picture, on each axis that is not Unconstrained. The node should not stretch on that axis.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;

  // Called by the layout pass before the node's rect is computed.
  void Apply(Vec2 parentSize);
};

}  // namespace engine
